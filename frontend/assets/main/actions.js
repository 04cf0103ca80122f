// The page's action handlers, which the keys and the main menu share. Each writes its handler
// trace lines under its own name; where the user must see a failure, it goes into the status
// line.
import { message } from '../elements.js';

export const LISTENERS = 'listeners';

// The entry line, the action, then the exit line, or the failed-exit line and the status text.
export function handler({ system, contentManager }, name, action, failureStatus) {
  return async (...args) => {
    system.trace_main_enter(LISTENERS, name);
    try {
      await action(...args);
      system.trace_main_exit(LISTENERS, name);
    } catch (error) {
      system.trace_main_exit_error(LISTENERS, name, error);
      if (failureStatus !== undefined) {
        contentManager.status(failureStatus);
      }
    }
  };
}

// A native information box; its own failure only reaches the log.
export function inform(system, title, text) {
  return message(text, { title, kind: 'info' }).catch((error) =>
    system.error(`${title}: message box failed.`, error),
  );
}

export function makeActions(page) {
  const { view, contentManager, documentsManager } = page;
  // The window service answers nothing after a refused command, which it has reported already.
  const answered = (method) => async () => {
    if ((await view[method]()) === undefined) {
      throw new Error(`${method}() answered nothing`);
    }
  };
  return {
    onNewFile: handler(page, 'onNewFile', answered('showNewFileInteractive'), 'Error creating a new file.'),
    onOpenFiles: handler(page, 'onOpenFiles', answered('showOpenFilesInteractive'), 'Error opening files.'),
    onOpenInEditor: handler(page, 'onOpenInEditor', () => contentManager.openInEditor()),
    onOpenDocumentFolder: handler(page, 'onOpenDocumentFolder', () => contentManager.openDocumentFolder()),
    onOpenNewWindow: handler(
      page,
      'onOpenNewWindow',
      () => documentsManager.openNewWindow(),
      'Error opening new window.',
    ),
    onOpenCurrentDocumentInNewWindow: handler(
      page,
      'onOpenCurrentDocumentInNewWindow',
      () => contentManager.openCurrentDocumentInNewWindow(),
      'Error opening new window.',
    ),
    onLogDocumentsInternalState: handler(page, 'onLogDocumentsInternalState', () =>
      documentsManager.logDocumentsInternalState(),
    ),
    onShowHelp: handler(page, 'onShowHelp', () => view.showHelp()),
    onShowSyntaxReference: handler(page, 'onShowSyntaxReference', () => view.showSyntaxReference()),
    onOpenImportMarkdown: handler(page, 'onOpenImportMarkdown', () => view.showImportMarkdown()),
    onConvertClipboardMarkdownToNivra: async () => {
      const { system } = page;
      const name = 'onConvertClipboardMarkdownToNivra';
      system.trace_main_enter(LISTENERS, name);
      contentManager.status('Converting markdown to nivra.');
      // Null is success; a refused command answers nothing.
      if ((await view.convertClipboardMarkdownToNivra()) !== null) {
        contentManager.status('Failed to convert markdown to nivra.');
        return;
      }
      contentManager.status('Markdown converted to nivra.');
      system.trace_main_exit(LISTENERS, name);
    },
  };
}
