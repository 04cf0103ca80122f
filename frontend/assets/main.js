// The document page's main module: reads the window's init-script constants and starts the
// page. The init script declares APP_SETTINGS and DOCUMENT_SETTINGS as top-level constants
// (not window properties); the inline head script declares PAGE_START_TIME and the globals.
import { run } from './main/startup.js';

/* global APP_SETTINGS, DOCUMENT_SETTINGS, PAGE_START_TIME, configurator, contentManager,
   documentsManager, historyController, system, view, KEY_LISTENER, TOTAL */
function publish(name, value) {
  switch (name) {
    case 'configurator':
      configurator = value;
      break;
    case 'contentManager':
      contentManager = value;
      break;
    case 'documentsManager':
      documentsManager = value;
      break;
    case 'historyController':
      historyController = value;
      break;
    case 'system':
      system = value;
      break;
    case 'view':
      view = value;
      break;
    case 'KEY_LISTENER':
      KEY_LISTENER = value;
      break;
    case 'TOTAL':
      TOTAL = value;
      break;
    default:
      break;
  }
}

run({
  appSettings: typeof APP_SETTINGS === 'undefined' ? undefined : APP_SETTINGS,
  documentSettings: typeof DOCUMENT_SETTINGS === 'undefined' ? undefined : DOCUMENT_SETTINGS,
  pageStartTime: typeof PAGE_START_TIME === 'undefined' ? Date.now() : PAGE_START_TIME,
  publish,
});
