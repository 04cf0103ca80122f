// The import page: pasted markdown, sent with "import_markdown", which asks for the new
// document's file and opens it. When the user cancels that dialog or the file cannot be
// written, the window stays open with the text as it is. Escape and "Close" close the window.
import {
  KeyListener,
  closeCurrentWindow,
  inputText,
  invoke,
  onClickById,
  onSubmitById,
  preventDefault,
} from './elements.js';

function close(event) {
  preventDefault(event);
  return closeCurrentWindow();
}

async function submit(event) {
  preventDefault(event);
  try {
    await invoke('import_markdown', { content: inputText('content') });
  } catch (error) {
    console.error('Import: Save error:');
    console.error(error);
    return;
  }
  await close();
}

new KeyListener(new Map([['escape', () => closeCurrentWindow()]])).start();

document.addEventListener('DOMContentLoaded', () => {
  onClickById('button-close', close);
  onSubmitById('entry-form', submit);
});
