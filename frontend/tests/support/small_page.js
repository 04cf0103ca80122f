// Loads one of the real small pages into jsdom and runs its script with a mock bridge: the
// page's init constants become globals (as the shell's init script declares them), the script
// is imported fresh, and "DOMContentLoaded" is fired as the browser would after it.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { vi } from 'vitest';
import { MockBridge, flush } from './mock_bridge.js';

export const ABOUT = Object.freeze({
  APP_NAME: 'Nivra (Beta)',
  APP_VERSION: '1.0.0-89 Beta',
  APP_PROFILE: 'beta',
  APP_BUILD_NUMBER: '89',
  APP_BUILD_DATE: '2026-08-09',
});

export const PAGES = Object.freeze({
  about: { html: 'about.html', script: 'about.js' },
  settings: { html: 'entry_user_settings.html', script: 'entry_app_setting.js' },
  feedback: { html: 'entry_feedback.html', script: 'entry_feedback.js' },
  import: { html: 'entry_import_markdown.html', script: 'entry_import_markdown.js' },
});

// Listeners a page put on the document go with the page, so pages of one file do not meet.
const documentListeners = [];
const addListener = document.addEventListener.bind(document);
document.addEventListener = (type, listener, options) => {
  documentListeners.push([type, listener, options]);
  addListener(type, listener, options);
};

let constantNames = [];

function loadDocument(file) {
  const html = readFileSync(resolve(import.meta.dirname, '../../page', file), 'utf8');
  for (const [type, listener, options] of documentListeners.splice(0)) {
    document.removeEventListener(type, listener, options);
  }
  document.title = /<title>([^<]*)<\/title>/.exec(html)[1];
  document.body.innerHTML = html
    .slice(html.indexOf('<body>') + 6, html.indexOf('</body>'))
    .replace(/<script[^>]*><\/script>/g, '');
}

// Starts the page `name` of PAGES with the given init constants; the bridge answers what
// `setup(bridge)` told it, else null. Resolves with {bridge, script}, the page's module.
export async function startSmallPage(name, { constants = {}, setup = () => {} } = {}) {
  const page = PAGES[name];
  loadDocument(page.html);
  for (const key of constantNames) {
    delete globalThis[key];
  }
  constantNames = Object.keys(constants);
  Object.assign(globalThis, constants);
  vi.resetModules();
  const elements = await import('../../assets/elements.js');
  const bridge = new MockBridge(elements);
  setup(bridge);
  const script = await import(/* @vite-ignore */ `../../assets/${page.script}`);
  document.dispatchEvent(new Event('DOMContentLoaded'));
  await flush();
  return { bridge, script, elements };
}

export const field = (id) => document.getElementById(id);

export function typeInto(id, value) {
  field(id).value = value;
}

export async function submitForm() {
  field('entry-form').dispatchEvent(new Event('submit', { cancelable: true }));
  await flush();
}

export async function pressKey(target, key) {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
  target.dispatchEvent(event);
  await flush();
  return event;
}
