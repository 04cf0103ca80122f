// The document page's key map: every key code the page acts on, with its action. Ctrl is Cmd
// on macOS, where Alt with the arrows is no history step.
import { platform } from '../elements_shell.js';

export async function clearAndRecord(contentManager, historyController, source) {
  await contentManager.clearState(source);
  await historyController.record();
}

export function keyMap({ view, contentManager, historyController }, actions) {
  const macos = platform() === 'macos';
  const m = macos ? 'cmd' : 'ctrl';
  const map = new Map([
    ['escape', () => clearAndRecord(contentManager, historyController, 'EscapeKey')],
    ['f1', actions.onShowHelp],
    ['f2', actions.onShowSyntaxReference],
    ['f5', () => contentManager.refresh()],
    [`${m}+[`, () => historyController.back()],
    [`${m}+]`, () => historyController.forward()],
    [`${m}+e`, actions.onOpenInEditor],
    [`${m}+f`, () => view.focusSearch()],
    [`${m}+n`, actions.onNewFile],
    [`${m}+o`, actions.onOpenFiles],
    [`${m}+?`, actions.onShowHelp],
    [`${m}+shift+c`, actions.onConvertClipboardMarkdownToNivra],
    [`${m}+shift+d`, actions.onOpenCurrentDocumentInNewWindow],
    [`${m}+shift+i`, actions.onOpenImportMarkdown],
    [`${m}+shift+n`, actions.onOpenNewWindow],
    [`${m}+shift+o`, actions.onOpenDocumentFolder],
    [`${m}+shift+s`, actions.onLogDocumentsInternalState],
    [`${m}+shift+/`, actions.onShowHelp],
  ]);
  if (!macos) {
    map.set('alt+arrowleft', () => historyController.back());
    map.set('alt+arrowright', () => historyController.forward());
  }
  return map;
}
