// The feedback page: e-mail, subject and message, sent with "send_feedback". The back end
// shows the outcome in its own dialogs; on a rejection the window stays open with the fields
// as they are. Escape and "Close" close the window without sending.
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

function feedbackRecord() {
  return {
    email: inputText('email'),
    subject: inputText('subject'),
    message: inputText('message'),
  };
}

async function submit(event) {
  preventDefault(event);
  try {
    await invoke('send_feedback', { submitFeedback: feedbackRecord() });
  } catch (error) {
    console.error('Feedback: Send error:');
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
