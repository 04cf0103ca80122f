// Loads the real "index.html" body into jsdom and starts the page with a mock bridge, a
// stand-in media query and splitter, and the init constants the test gives.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { vi } from 'vitest';
import { MockBridge, flush } from './mock_bridge.js';

const html = readFileSync(resolve(import.meta.dirname, '../../index.html'), 'utf8');
const body = html
  .slice(html.indexOf('<body>') + 6, html.indexOf('</body>'))
  .replace(/<script[^>]*><\/script>/g, '');

export const APP = Object.freeze({ debug: false, metrics: false, trace: false });

export function sections(count, unnamed = []) {
  return Array.from({ length: count }, (_, i) => ({
    id: i + 1,
    level: 1,
    name: unnamed.includes(i + 1) ? null : `Section ${i + 1}`,
    content: `text ${i + 1}`,
  }));
}

export function documentSettings({ id = 7, name = 'Doc', headings = true, filter = null, select = null, errors = [] } = {}) {
  return { details: { id, name, headings }, state: { filter, select, errors } };
}

export function fakeMedia(matches = true) {
  return () => ({ matches, addEventListener() {} });
}

export function fakeSplit() {
  const made = [];
  const split = (selectors, options) => {
    let sizes = options.sizes;
    const instance = {
      options,
      destroyed: false,
      getSizes: () => sizes,
      setSizes: (next) => {
        sizes = next;
      },
      destroy: () => {
        instance.destroyed = true;
      },
    };
    made.push(instance);
    return instance;
  };
  split.made = made;
  return split;
}

// Listeners a page put on the document go with the page, so pages of one file do not meet.
const documentListeners = [];
const addListener = document.addEventListener.bind(document);
document.addEventListener = (type, listener, options) => {
  documentListeners.push([type, listener, options]);
  addListener(type, listener, options);
};

// Fresh modules for every page: the shared module keeps its event handlers per instance.
export async function freshModules() {
  vi.resetModules();
  const elements = await import('../../assets/elements.js');
  return { elements, import: (path) => import(/* @vite-ignore */ `../../assets/${path}`) };
}

export function resetDom() {
  for (const [type, listener, options] of documentListeners.splice(0)) {
    document.removeEventListener(type, listener, options);
  }
  document.title = '';
  document.body.innerHTML = body;
  Element.prototype.scrollIntoView = vi.fn();
}

// Starts the page; the bridge answers what `setup(bridge)` told it, else null.
export async function startPage({ app = APP, settings, setup = () => {}, wide = true } = {}) {
  resetDom();
  const modules = await freshModules();
  const { run } = await modules.import('main/startup.js');
  const bridge = new MockBridge(modules.elements);
  bridge.answer('display_version', 'Nivra 1.0.0-89 beta');
  bridge.answer('document_source', '/docs/doc.nivra');
  setup(bridge);
  const globals = {};
  const started = run({
    appSettings: app,
    documentSettings: settings,
    pageStartTime: Date.now(),
    publish: (name, value) => {
      globals[name] = value;
    },
    matchMedia: fakeMedia(wide),
    Split: () => fakeSplit(),
  });
  await started;
  await flush();
  return { bridge, globals, modules, ...globals };
}

export const text = (id) => document.getElementById(id).textContent;
export const html_of = (id) => document.getElementById(id).innerHTML;
