// Wires the page's clicks, keys, search field, back-end events, drops and width changes.
// Link clicks, menu events, zoom and drops get their handlers with the link and menu actions;
// until then their registrations are empty hooks.
import { KeyListener, hasClass, listen, onClickById, onDragDropEvent } from '../elements.js';
import { platform } from '../elements_shell.js';
import { LayoutController, WIDE_QUERY } from './layout.js';
import { SearchHistoryTrigger } from './search_trigger.js';

const LISTENERS = 'listeners';

export const hooks = {
  onLinkClick: () => false,
  onDocumentDoubleClick: () => {},
  onMainMenuIcon: () => {},
  onMainMenu: () => {},
  onSetZoom: () => {},
  onDragDrop: () => {},
};

function sectionIdOf(target) {
  for (let node = target; node && node.nodeName !== 'BODY'; node = node.parentNode) {
    if (node.nodeName === 'SECTION') {
      return /^\d+$/.test(node.id) ? Number(node.id) : null;
    }
  }
  return null;
}

export function keyMap({ contentManager, historyController, view }) {
  const m = platform() === 'macos' ? 'cmd' : 'ctrl';
  const map = new Map([
    ['escape', () => clearAndRecord(contentManager, historyController, 'EscapeKey')],
    ['f5', () => contentManager.refresh()],
    [`${m}+[`, () => historyController.back()],
    [`${m}+]`, () => historyController.forward()],
    [`${m}+f`, () => view.focusSearch()],
  ]);
  if (platform() !== 'macos') {
    map.set('alt+arrowleft', () => historyController.back());
    map.set('alt+arrowright', () => historyController.forward());
  }
  return map;
}

async function clearAndRecord(contentManager, historyController, source) {
  await contentManager.clearState(source);
  await historyController.record();
}

export function makeHandlers({ system, contentManager, historyController }) {
  const handlers = {
    async onContentClick(event) {
      system.trace_main_enter(LISTENERS, 'onContentClick');
      const id = sectionIdOf(event.target);
      if (id !== null) {
        await contentManager.selectContent(id);
        await historyController.record();
      }
      system.trace_main_exit(LISTENERS, 'onContentClick');
    },

    async onHeadingClick(event) {
      system.trace_main_enter(LISTENERS, 'onHeadingClick');
      event.stopPropagation();
      event.preventDefault();
      const id = Number(event.target.id.slice(0, -2));
      await contentManager.selectHeading(id);
      await historyController.record();
      system.trace_main_exit(LISTENERS, 'onHeadingClick');
    },

    async onDocumentClick(event) {
      if (hooks.onLinkClick(event)) {
        return;
      }
      if (hasClass(event.target, 'heading')) {
        await handlers.onHeadingClick(event);
      } else {
        await handlers.onContentClick(event);
      }
    },

    onDocumentRefresh(event) {
      system.trace_main_enter(LISTENERS, 'onDocumentRefresh');
      if (event.payload === contentManager.documentId) {
        contentManager.refresh();
        system.trace_main_exit(LISTENERS, 'onDocumentRefresh');
      }
    },
  };
  return handlers;
}

export function configure_listeners(page, { matchMedia } = {}) {
  const { system, view, contentManager, historyController } = page;
  system.trace('Init: configure_listeners()');
  try {
    const layout = new LayoutController(system, view);
    const handlers = makeHandlers(page);
    for (const id of ['clear-none', 'clear-highlight', 'clear-search']) {
      onClickById(id, () => clearAndRecord(contentManager, historyController, 'ClearButton'));
    }
    onClickById('tool-show-all', () => layout.showAll());
    onClickById('tool-show-content', () => layout.showContentOnly());
    onClickById('tool-show-headings', () => layout.showHeadingsOnly());
    onClickById('main-menu', (event) => hooks.onMainMenuIcon(event));
    const divider = view.layoutView.divider;
    divider.addEventListener('mousedown', () => layout.resizeDivider());
    divider.addEventListener('touchstart', () => layout.resizeDivider());

    const field = view.searchView.field;
    field.addEventListener('input', () => contentManager.filter(view.searchView.get()));
    field.addEventListener('keyup', (event) => {
      if (event.key === 'Enter') {
        contentManager.filter(view.searchView.get());
      }
    });
    new SearchHistoryTrigger(field, () => historyController.record());

    document.addEventListener('mouseup', (event) => {
      if (event.button === 3) {
        historyController.back();
      } else if (event.button === 4) {
        historyController.forward();
      }
    });
    document.addEventListener('click', (event) => handlers.onDocumentClick(event));
    document.addEventListener('dblclick', (event) => hooks.onDocumentDoubleClick(event));

    const registered = (promise, name) =>
      promise.catch((error) => system.error(`listen ${name} failed`, error));
    registered(listen('documentRefresh', handlers.onDocumentRefresh), 'documentRefresh');
    registered(listen('mainMenu', (event) => hooks.onMainMenu(event)), 'mainMenu');
    registered(listen('setZoom', (event) => hooks.onSetZoom(event)), 'setZoom');
    registered(onDragDropEvent((event) => hooks.onDragDrop(event)), 'drag-drop');

    const keyListener = new KeyListener(keyMap(page));
    page.publish('KEY_LISTENER', keyListener);
    keyListener.start();

    const query = (matchMedia ?? ((text) => window.matchMedia(text)))(WIDE_QUERY);
    query.addEventListener('change', (event) => layout.handleWindowWidthChange(event));
  } catch (error) {
    system.error('Init: configure_listeners() failed.', error);
  }
  view.focusSearch();
}
