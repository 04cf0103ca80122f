import { invoke, report } from './fixture.js';

const outcome = (promise) =>
  promise.then((value) => ({ ok: value }), (error) => ({ rejected: error }));

report('settings-echo', await outcome(invoke('echo', { b: 2 })));
report('settings-listen', await outcome(invoke('event.listen', { event: 'ping' })));
