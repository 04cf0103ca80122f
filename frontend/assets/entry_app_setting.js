// The settings page: the documents directory and the external editor, filled from the window's
// init constants, changed by typing or by dropping a file or folder onto a field, and saved
// with "save_user_settings". Escape and "Close" close the window without saving.
import {
  KeyListener,
  closeCurrentWindow,
  inputText,
  inputTextOrUndefined,
  invoke,
  onClickById,
  onDragDropEvent,
  onSubmitById,
  preventDefault,
  setValueById,
} from './elements.js';
import { elementIdAtDropPosition, firstDroppedPath } from './elements_shell.js';

const DROP_TARGETS = new Set(['documents', 'editor']);

function close(event) {
  preventDefault(event);
  return closeCurrentWindow();
}

// An empty editor field leaves "editor" out, which stores no editor.
function settingsRecord() {
  const editor = inputTextOrUndefined('editor');
  return {
    documents_directory: inputText('documents'),
    ...(editor === undefined ? {} : { editor }),
  };
}

// Exported for the tests, which await the rejection that the page leaves alone.
// The back end answers null after every save and reports a failed write itself, so a
// rejection (a record of the wrong shape) is not handled here: the window stays open.
export async function submit(event) {
  preventDefault(event);
  await invoke('save_user_settings', { settings: settingsRecord() });
  await close();
}

function onDragDrop(event) {
  if (event?.payload?.type !== 'drop') {
    return;
  }
  const target = elementIdAtDropPosition(event);
  if (DROP_TARGETS.has(target)) {
    setValueById(target, firstDroppedPath(event));
  }
}

new KeyListener(new Map([['escape', () => closeCurrentWindow()]])).start();

document.addEventListener('DOMContentLoaded', () => {
  setValueById('documents', DOCUMENTS_DIRECTORY);
  setValueById('editor', EDITOR);
  onClickById('button-close', close);
  onSubmitById('entry-form', submit);
  onDragDropEvent(onDragDrop);
});
