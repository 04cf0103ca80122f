import { emit, invoke, listen, report } from './fixture.js';

const outcome = (promise) =>
  promise.then((value) => ({ ok: value }), (error) => ({ rejected: error }));

report('origin', { secure: window.isSecureContext, origin: location.origin });
report('shell', window.__NIVRA_SHELL__);
report('frozen', Object.isFrozen(window.__NIVRA_SHELL__));
report('init', typeof APP_SETTINGS === 'undefined' ? null : APP_SETTINGS);
report('echo', await outcome(invoke('echo', { a: 1 })));
report('fail', await outcome(invoke('fail')));
report('nope', await outcome(invoke('Nope')));
report('drop', await outcome(invoke('drop')));
report('later', await outcome(invoke('later')));
await listen('ping', (event) => report('ping', event.payload));
await emit('main-ready', { from: 'page' });
report('listening', true);
