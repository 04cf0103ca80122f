// What the back end and the window tell the page: a changed document, a choice of the main
// menu, a zoom, and dropped files.
import { isBlank } from '../elements.js';
import { LISTENERS, inform } from './actions.js';

export function makeEventHandlers({ system, view, contentManager }, actions) {
  // The menu's other choices are the back end's; the zoom items come here and do nothing.
  const menu = new Map([
    ['openInEditor', actions.onOpenInEditor],
    ['newFile', actions.onNewFile],
    ['openFiles', actions.onOpenFiles],
    ['showAppHelp', actions.onShowHelp],
    ['zoomTo', null],
    ['zoomReset', null],
  ]);

  return {
    onDocumentRefresh(event) {
      system.trace_main_enter(LISTENERS, 'onDocumentRefresh');
      if (event.payload === contentManager.documentId) {
        contentManager.refresh();
        system.trace_main_exit(LISTENERS, 'onDocumentRefresh');
      }
    },

    async onMainMenu(event) {
      system.trace_main_enter(LISTENERS, 'onMainMenu');
      const id = event.payload;
      if (isBlank(id)) {
        await inform(system, 'Main Menu', 'The menu is blank.');
        return;
      }
      if (menu.has(id)) {
        await menu.get(id)?.();
        return;
      }
      system.error('Unknown menu item: ', id);
      system.trace_main_exit(LISTENERS, 'onMainMenu');
    },

    onSetZoom(event) {
      system.trace_main_enter(LISTENERS, 'setZoom');
      const scale = event.payload;
      if (scale === null || scale === undefined) {
        return;
      }
      try {
        view.setZoom(scale);
        system.trace_main_exit(LISTENERS, 'setZoom');
      } catch (error) {
        system.trace_main_exit_error(LISTENERS, 'setZoom', error);
      }
    },

    // Only the drop counts; the shell hands the local paths of the dropped files. A drop
    // without any (a web address) loads nothing.
    onDragDrop(event) {
      const payload = event.payload;
      if (payload?.type !== 'drop') {
        return;
      }
      system.trace_main_enter(LISTENERS, 'onDragDrop');
      try {
        if (Array.isArray(payload.paths) && payload.paths.length > 0) {
          contentManager.openDroppedDocuments(payload.paths);
        }
        system.trace_main_exit(LISTENERS, 'onDragDrop');
      } catch (error) {
        system.trace_main_exit_error(LISTENERS, 'onDragDrop', error);
      }
    },
  };
}
