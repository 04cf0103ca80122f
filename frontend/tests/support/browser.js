// Debian's Chromium through playwright-core (nothing downloads a browser), the test page
// server, and a page set up with the init constants, the shell's frozen info and a mock
// bridge that answers from a table and reports every invocation to the test.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const SHOTS = resolve(import.meta.dirname, '../../../build/frontend/shots');

export async function launch() {
  return chromium.launch({
    executablePath: process.env.NIVRA_CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
    ],
  });
}

// Resolves with {origin, stop}.
export function startServer(...args) {
  const program = process.env.NIVRA_PAGE_SERVER;
  if (!program) {
    throw new Error('NIVRA_PAGE_SERVER names the page server program');
  }
  const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((resolvePort, reject) => {
    child.once('error', reject);
    child.stdout.on('data', (data) => {
      const found = /port (\d+)/.exec(String(data));
      if (found) {
        resolvePort({
          origin: `http://127.0.0.1:${found[1]}`,
          stop: () => child.stdin.end(),
        });
      }
    });
  });
}

export const APP = { debug: false, metrics: false, trace: false };

export function sectionsOf(count, content = (i) => `text ${i}`) {
  return Array.from({ length: count }, (_, i) => ({
    id: i + 1,
    level: Math.min(i + 1, 6),
    name: `Section ${i + 1}`,
    content: content(i + 1),
  }));
}

export function settingsOf(id = 7, name = 'Doc') {
  return { details: { id, name, headings: true }, state: { filter: null, select: null, errors: [] } };
}

// A page of its own context with the given viewport and colour scheme; `answers` maps
// commands to values; `prepare` runs in the page before its own scripts; `timeout` replaces
// Playwright's 30 s for pages that take long. Resolves once the page has emitted "main-ready".
export async function openPage(browser, origin, { width = 1000, height = 600, colorScheme = 'dark', answers = {}, app = APP, settings = settingsOf(), prepare, timeout } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, colorScheme });
  if (timeout) {
    context.setDefaultTimeout(timeout);
  }
  const page = await context.newPage();
  const invoked = [];
  let ready;
  const mainReady = new Promise((done) => {
    ready = done;
  });
  await page.exposeBinding('__reportInvoke', (_, command, args) => {
    invoked.push({ command, args });
    if (command === 'event.emit' && args.event === 'main-ready') {
      ready();
    }
  });
  const init =
    `const APP_SETTINGS = ${JSON.stringify(app, null, 2)};\n` +
    `const DOCUMENT_SETTINGS = ${settings === undefined ? 'undefined' : JSON.stringify(settings, null, 2)};\n`;
  await page.addInitScript(
    ({ table }) => {
      Object.defineProperty(window, '__NIVRA_SHELL__', {
        value: Object.freeze({ platform: 'linux', assetBase: 'asset://localhost/' }),
      });
      window.webkit = {
        messageHandlers: {
          nivra: {
            postMessage({ command, args }) {
              window.__reportInvoke(command, args);
              return Promise.resolve({ ok: true, value: command in table ? table[command] : null });
            },
          },
        },
      };
    },
    { table: { display_version: 'Nivra 1.0.0-89 beta', document_source: '/docs/doc.nivra', ...answers } },
  );
  if (prepare) {
    await page.addInitScript(prepare);
  }
  // As the shell's init script, a top-level script of its own: its constants are global
  // bindings, not window properties (Playwright's own init scripts run inside a function).
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.enable');
  await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: init });
  await page.goto(`${origin}/index.html`);
  await mainReady;
  return { page, context, invoked };
}

export async function shot(page, name) {
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: resolve(SHOTS, `${name}.png`) });
}
