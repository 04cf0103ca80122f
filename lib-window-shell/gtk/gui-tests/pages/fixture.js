// The page side of the bridge as the GUI tests use it: invoke, listen and emit.
const handlers = new Map();

export function invoke(command, args = {}) {
  return window.webkit.messageHandlers.nivra
    .postMessage({ command, args })
    .then((envelope) => (envelope.ok ? envelope.value : Promise.reject(envelope.value)));
}

export async function listen(event, handler) {
  await invoke('event.listen', { event });
  handlers.set(event, handler);
}

export function emit(event, payload) {
  return invoke('event.emit', { event, payload });
}

export function report(name, value) {
  return invoke('report', { name, value: value === undefined ? null : value });
}

window.__nivraDispatch = (event, payload) => {
  const handler = handlers.get(event);
  if (handler) {
    handler({ event, payload });
  }
};
