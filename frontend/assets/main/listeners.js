// Wires the page's clicks, keys, search field, back-end events, drops and width changes.
import { KeyListener, listen, onClickById, onDragDropEvent } from '../elements.js';
import { makeActions } from './actions.js';
import { makeClickHandlers } from './clicks.js';
import { makeEventHandlers } from './events.js';
import { clearAndRecord, keyMap } from './keys.js';
import { LayoutController, WIDE_QUERY } from './layout.js';
import { SearchHistoryTrigger } from './search_trigger.js';

export function configure_listeners(page, { matchMedia } = {}) {
  const { system, view, contentManager, historyController } = page;
  system.trace('Init: configure_listeners()');
  try {
    const layout = new LayoutController(system, view);
    const actions = makeActions(page);
    const clicks = makeClickHandlers(page);
    const events = makeEventHandlers(page, actions);
    for (const id of ['clear-none', 'clear-highlight', 'clear-search']) {
      onClickById(id, () => clearAndRecord(contentManager, historyController, 'ClearButton'));
    }
    onClickById('tool-show-all', () => layout.showAll());
    onClickById('tool-show-content', () => layout.showContentOnly());
    onClickById('tool-show-headings', () => layout.showHeadingsOnly());
    onClickById('main-menu', () => view.showMainMenu());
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
    document.addEventListener('click', (event) => clicks.onDocumentClick(event));
    document.addEventListener('dblclick', (event) => clicks.onDocumentDoubleClick(event));

    const registered = (promise, name) =>
      promise.catch((error) => system.error(`listen ${name} failed`, error));
    registered(listen('documentRefresh', events.onDocumentRefresh), 'documentRefresh');
    registered(listen('mainMenu', events.onMainMenu), 'mainMenu');
    registered(listen('setZoom', events.onSetZoom), 'setZoom');
    registered(onDragDropEvent(events.onDragDrop), 'drag-drop');

    const keyListener = new KeyListener(keyMap(page, actions));
    page.publish('KEY_LISTENER', keyListener);
    keyListener.start();

    const query = (matchMedia ?? ((text) => window.matchMedia(text)))(WIDE_QUERY);
    query.addEventListener('change', (event) => layout.handleWindowWidthChange(event));
  } catch (error) {
    system.error('Init: configure_listeners() failed.', error);
  }
  view.focusSearch();
}
