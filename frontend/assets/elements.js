// What every page shares: the window shell's script interface (commands, events, the current
// window, dialogs, asset addresses), small page helpers, and the KeyListener.
//
// All traffic with the shell goes through one transport; tests replace it with a recorder.

// ---------------------------------------------------------------------------------------------
// Transport and commands

const webkitTransport = {
  // Posts {command, args} to the shell's "nivra" handler; the answer is {ok, value}.
  post(message) {
    return window.webkit.messageHandlers.nivra.postMessage(message);
  },
};

let transport = webkitTransport;

export function setTransport(replacement) {
  transport = replacement ?? webkitTransport;
}

// Resolves with the command's value; rejects with the value the back end rejected with.
export async function invoke(command, args = {}) {
  const reply = await transport.post({ command, args });
  if (!reply || !reply.ok) {
    throw reply ? reply.value : null;
  }
  return reply.value;
}

// ---------------------------------------------------------------------------------------------
// Events

const DRAG_DROP_EVENT = 'shell.drag-drop';
const handlers = new Map();

function handlersOf(event) {
  let set = handlers.get(event);
  if (!set) {
    set = new Set();
    handlers.set(event, set);
  }
  return set;
}

// The shell delivers back-end events and the window's drags through this one function.
export function dispatch(event, payload) {
  for (const handler of [...(handlers.get(event) ?? [])]) {
    try {
      handler({ event, payload });
    } catch (error) {
      console.error(`event handler of ${event} failed:`, error);
    }
  }
}

window.__nivraDispatch = dispatch;

// Listens to a back-end event; resolves, once the shell has the registration, with a function
// that stops listening.
export async function listen(event, handler) {
  const set = handlersOf(event);
  const first = set.size === 0;
  set.add(handler);
  if (first) {
    await invoke('event.listen', { event });
  }
  return async () => {
    set.delete(handler);
    if (set.size === 0) {
      await invoke('event.unlisten', { event });
    }
  };
}

export function emit(event, payload) {
  return invoke('event.emit', payload === undefined ? { event } : { event, payload });
}

// The current window's drag-and-drop events: payload {type, paths?, position?}.
export async function onDragDropEvent(handler) {
  handlersOf(DRAG_DROP_EVENT).add(handler);
  return async () => handlersOf(DRAG_DROP_EVENT).delete(handler);
}

export function closeCurrentWindow() {
  return invoke('window.close');
}

export function message(text, options = {}) {
  return invoke('dialog.message', {
    message: text,
    title: options.title ?? '',
    kind: options.kind ?? 'info',
  });
}

// ---------------------------------------------------------------------------------------------
// Platform and asset addresses

function shellInfo() {
  return window.__NIVRA_SHELL__ ?? { platform: 'linux', assetBase: 'asset://localhost/' };
}

export function platform() {
  return shellInfo().platform;
}

// A local file's address under the shell's asset protocol: the path's segments, encoded,
// after the base, without the root "/".
export function asset_url(path) {
  const segments = String(path).split('/').filter((segment, index) => index > 0 || segment);
  return shellInfo().assetBase + segments.map(encodeURIComponent).join('/');
}

// ---------------------------------------------------------------------------------------------
// Keys

export class KeyListener {
  constructor(keyActionMap) {
    this.keyActionMap = keyActionMap;
  }

  start() {
    document.addEventListener('keydown', (event) => this.handleKeyDown(event));
  }

  toKeyCode(event) {
    if (!event.key) {
      return null;
    }
    const parts = [];
    if (event.altKey) parts.push('alt');
    if (event.metaKey) parts.push('cmd');
    if (event.ctrlKey) parts.push('ctrl');
    if (event.shiftKey) parts.push('shift');
    parts.push(event.key.toLowerCase());
    return parts.join('+');
  }

  handleKeyDown(event) {
    const code = this.toKeyCode(event);
    if (code === null) {
      return;
    }
    console.log('Key pressed:', code);
    const action = this.keyActionMap.get(code);
    if (action) {
      event.preventDefault();
      action();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tests

export const isDefined = (value) => value !== undefined;
export const isUndefined = (value) => value === undefined;
export const isNull = (value) => value === null;
export const isNotNull = (value) => value !== null;
export const isNullOrUndefined = (value) => value === null || value === undefined;
export const isError = (value) => isDefined(value) && value instanceof Error;
export const isObject = (value) => typeof value === 'object';
export const isBlank = (text) => text === null || text === undefined || String(text).trim() === '';
export const isNotBlank = (text) => !isBlank(text);
export const isNullOrEmpty = (text) => text === null || text === '';
export const isNotNullOrEmpty = (text) => !isNullOrEmpty(text);
export const hasItems = (list) => list !== null && list !== undefined && list.length > 0;
export const containsText = (text, part) => (text === undefined ? false : text.includes(part));
export const isQueryLink = (text) => typeof text === 'string' && text.startsWith('?');

export function stripPrefix(text, prefix) {
  return text.startsWith(prefix) ? text.slice(prefix.length) : text;
}

export function trimText(text) {
  return text === null || text === '' ? text : text.trim();
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

export function toJsonText(value) {
  return JSON.stringify(value, null, 4);
}

export function logLine(text, value) {
  console.log(`${text}: ${value}`);
}

// ---------------------------------------------------------------------------------------------
// Elements

export function elementById(id) {
  return document.getElementById(id);
}

export function addClassById(id, cls) {
  elementById(id)?.classList.add(cls);
}

export function removeClassById(id, cls) {
  elementById(id)?.classList.remove(cls);
}

export function hasClass(element, cls) {
  try {
    return element.classList.contains(cls);
  } catch (error) {
    console.log(`hasClass: failed to check for class ${cls}, error: ${error}`);
    return false;
  }
}

export function onClickById(id, handler) {
  elementById(id).addEventListener('click', handler);
}

export function onSubmitById(id, handler) {
  elementById(id).addEventListener('submit', handler);
}

export function isNodeName(node, name) {
  return typeof node?.nodeName === 'string' && node.nodeName.toLowerCase() === name;
}

export const isAnchor = (node) => isNodeName(node, 'a');
export const isImage = (node) => isNodeName(node, 'img');

export function closestAnchor(element) {
  for (let node = element; node; node = node.parentNode) {
    if (isAnchor(node)) {
      return node;
    }
  }
  return null;
}

export function hrefOf(anchor) {
  return anchor?.getAttribute('href') ?? null;
}

export function isVisible(element) {
  return element.offsetParent !== null;
}

export function isHidden(element) {
  return !isVisible(element);
}

export function setDisplay(element, shown, display = 'block') {
  element.style.display = shown ? display : 'none';
}

export function setVisible(element, shown, display = 'block') {
  if (isVisible(element) !== shown) {
    setDisplay(element, shown, display);
  }
}

export function preventDefault(event) {
  event?.preventDefault();
}

export function inputText(id) {
  const value = elementById(id)?.value;
  return value ? value.trim() : '';
}

export function inputTextOrUndefined(id) {
  const text = inputText(id);
  return text === '' ? undefined : text;
}

export function scrollIntoViewById(id) {
  elementById(id)?.scrollIntoView();
}

export function scrollFirstChildIntoView(element) {
  element?.firstElementChild?.scrollIntoView();
}

export function setValueById(id, value) {
  const text = value === null || value === undefined ? '' : value;
  const element = elementById(id);
  if (!element) {
    return;
  }
  if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) {
    element.value = text;
  } else {
    element.innerText = text;
  }
}
