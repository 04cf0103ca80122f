import { invoke, report } from './fixture.js';

const outcome = (promise) =>
  promise.then((value) => ({ ok: value }), (error) => ({ rejected: error }));

report('display_version', await outcome(invoke('display_version')));
report('unknown', await outcome(invoke('Log', { message: 'x' })));
report('contents', await outcome(invoke('document_contents', { documentId: DOCUMENT_ID })));
report('feedback', await outcome(invoke('send_feedback', { submitFeedback: ['a', 'b'] })));
