import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launch, shot, startServer } from '../support/browser.js';

let browser;
let server;
beforeAll(async () => {
  [browser, server] = await Promise.all([launch(), startServer()]);
});
afterAll(async () => {
  await browser?.close();
  server?.stop();
});

// The init scripts as the back end writes them for the about and settings windows.
const aboutInit = (profile = 'beta') =>
  "\n        const APP_NAME = 'Nivra (Beta)';" +
  "\n        const APP_VERSION = '1.0.0-89 Beta';" +
  `\n        const APP_PROFILE = '${profile}';` +
  "\n        const APP_BUILD_NUMBER = '89';" +
  "\n        const APP_BUILD_DATE = '2026-08-09';";
const settingsInit = (directory, editor) =>
  `const DOCUMENTS_DIRECTORY = ${JSON.stringify(directory)};\nconst EDITOR = ${JSON.stringify(editor)};\n`;

const PAGES = {
  about: { path: '/page/about.html', width: 400, height: 296 },
  settings: { path: '/page/entry_user_settings.html', width: 550, height: 165 },
  feedback: { path: '/page/entry_feedback.html', width: 560, height: 288 },
  import: { path: '/page/entry_import_markdown.html', width: 560, height: 288 },
};

// A small page in a context of its own at its window's size. `refuse` names the commands that
// the mock bridge rejects (with the given value); every other command answers null.
async function openSmallPage(name, { init = '', colorScheme = 'dark', refuse = {} } = {}) {
  const { path, width, height } = PAGES[name];
  const context = await browser.newContext({ viewport: { width, height }, colorScheme });
  const page = await context.newPage();
  const invoked = [];
  const console = [];
  page.on('console', (message) => {
    if (!message.text().startsWith('Failed to load resource')) {
      console.push(message.text());
    }
  });
  await page.exposeBinding('__reportInvoke', (_, command, args) => {
    invoked.push({ command, args });
  });
  await page.addInitScript(
    ({ refusals }) => {
      Object.defineProperty(window, '__NIVRA_SHELL__', {
        value: Object.freeze({ platform: 'linux', assetBase: 'asset://localhost/' }),
      });
      window.webkit = {
        messageHandlers: {
          nivra: {
            async postMessage({ command, args }) {
              await window.__reportInvoke(command, args);
              return command in refusals ? { ok: false, value: refusals[command] } : { ok: true, value: null };
            },
          },
        },
      };
    },
    { refusals: refuse },
  );
  if (init) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.enable');
    await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: init });
  }
  const response = await page.goto(`${server.origin}${path}`);
  return { page, context, invoked, console, response };
}

const style = (page, selector, property) =>
  page.$eval(selector, (element, name) => getComputedStyle(element)[name], property);
const commands = (invoked) => invoked.map((call) => call.command);

describe('about page in Chromium', () => {
  it.each([
    ['beta', ''],
    ['dev', '|  dev'],
  ])('with the profile %j shows the identity, its line and the profile %j', async (profile, shown) => {
    const { page, context } = await openSmallPage('about', { init: aboutInit(profile) });
    expect(await page.textContent('#app-name')).toBe('Nivra (Beta)');
    expect(await page.textContent('#profile')).toBe(shown);
    const lines = (await page.textContent('main')).split('\n');
    expect(lines[2]).toBe(`Version 1.0.0-89 Beta   |   Build 89   |   2026-08-09   ${shown}`);
    expect(lines).toHaveLength(5);
    expect(await page.title()).toBe('About');
    if (profile === 'beta') {
      await shot(page, 'small-about');
    }
    await context.close();
  });

  it('runs its style element under a fresh nonce on every load', async () => {
    const nonces = [];
    for (let load = 0; load < 2; load++) {
      const { page, context, response } = await openSmallPage('about', { init: aboutInit() });
      const nonce = await page.$eval('style', (element) => element.nonce);
      const styleSrc = /style-src [^;]*;/.exec(response.headers()['content-security-policy'])[0];
      expect(styleSrc).toBe(`style-src 'self' 'unsafe-inline' 'nonce-${nonce}';`);
      // The inline rules hold: the page sheet alone gives the body no padding.
      expect(await style(page, 'body', 'paddingTop')).toBe('14px');
      expect(await style(page, 'header', 'display')).toBe('flex');
      expect(await style(page, 'main', 'whiteSpace')).toBe('pre-wrap');
      expect(await page.$eval('#icon img', (image) => [image.width, image.height])).toEqual([64, 64]);
      nonces.push(nonce);
      await context.close();
    }
    expect(nonces[0]).toMatch(/^[A-Za-z0-9+/]{22}==$/);
    expect(nonces[1]).not.toBe(nonces[0]);
  });
});

describe('form pages in Chromium', () => {
  it('Enter in a single-line field submits the settings and the window closes', async () => {
    const { page, context, invoked } = await openSmallPage('settings', { init: settingsInit('/home/ann/Nivra', null) });
    expect(await page.inputValue('#editor')).toBe('');
    await page.focus('#documents');
    await page.keyboard.press('End');
    await page.keyboard.type('/Notes');
    await page.keyboard.press('Enter');
    await expect.poll(() => commands(invoked)).toEqual(['save_user_settings', 'window.close']);
    expect(invoked[0].args).toEqual({ settings: { documents_directory: '/home/ann/Nivra/Notes' } });
    await context.close();
  });

  it('Enter in a text area adds a line; Escape closes without sending', async () => {
    const { page, context, invoked } = await openSmallPage('feedback');
    await page.focus('#message');
    await page.keyboard.type('one');
    await page.keyboard.press('Enter');
    await page.keyboard.type('two');
    expect(await page.inputValue('#message')).toBe('one\ntwo');
    await page.keyboard.press('Escape');
    await expect.poll(() => commands(invoked)).toEqual(['window.close']);
    await context.close();
  });

  it('keeps the feedback window open when the back end rejects the form', async () => {
    const refusal = 'Send Error: Network error: Bad Status 500: ';
    const { page, context, invoked, console } = await openSmallPage('feedback', { refuse: { send_feedback: refusal } });
    await page.fill('#subject', 'Hi');
    await page.click('#button-ok');
    await expect.poll(() => console).toEqual(['Feedback: Send error:', refusal]);
    expect(commands(invoked)).toEqual(['send_feedback']);
    expect(invoked[0].args).toEqual({ submitFeedback: { email: '', subject: 'Hi', message: '' } });
    expect(await page.inputValue('#subject')).toBe('Hi');
    await context.close();
  });

  it('focuses the import text area at load', async () => {
    const { page, context, invoked } = await openSmallPage('import');
    expect(await page.evaluate(() => document.activeElement.id)).toBe('content');
    await page.keyboard.type('  # Notes  ');
    await page.click('#button-ok');
    await expect.poll(() => commands(invoked)).toEqual(['import_markdown', 'window.close']);
    expect(invoked[0].args).toEqual({ content: '# Notes' });
    await context.close();
  });
});

describe('settings drops in Chromium', () => {
  // The shell reports positions below the title bar, 32 pixels lower than the page's own.
  const drop = (page, id, paths) =>
    page.evaluate(
      ({ target, dropped }) => {
        const box = document.getElementById(target).getBoundingClientRect();
        window.__nivraDispatch('shell.drag-drop', {
          type: 'drop',
          paths: dropped,
          position: { x: box.left + 5, y: box.top + 5 + 32 },
        });
      },
      { target: id, dropped: paths },
    );

  it.each([
    ['a folder on the directory', 'documents', ['/srv/notes'], ['/srv/notes', 'vim']],
    ['two files on the editor', 'editor', ['/usr/bin/code', '/usr/bin/vi'], ['/home/ann/Nivra', '/usr/bin/code']],
    ['a file on a label', 'settings', ['/x'], ['/home/ann/Nivra', 'vim']],
  ])('%s', async (_, target, paths, values) => {
    const { page, context, invoked } = await openSmallPage('settings', { init: settingsInit('/home/ann/Nivra', 'vim') });
    await drop(page, target, paths);
    expect([await page.inputValue('#documents'), await page.inputValue('#editor')]).toEqual(values);
    expect(invoked).toEqual([]);
    await context.close();
  });
});

describe('page and dialog style in Chromium', () => {
  it.each(['settings', 'feedback', 'import'])('%s in light mode: black on white, grey and blue buttons', async (name) => {
    const { page, context } = await openSmallPage(name, { colorScheme: 'light', init: settingsInit('', null) });
    expect(await style(page, 'body', 'color')).toBe('rgb(0, 0, 0)');
    expect(await style(page, 'body', 'backgroundColor')).toBe('rgb(255, 255, 255)');
    expect(await style(page, '#button-ok', 'backgroundColor')).toBe('rgb(61, 136, 242)');
    expect(await style(page, '#button-ok', 'color')).toBe('rgb(255, 255, 255)');
    expect(await style(page, '#button-close', 'backgroundColor')).toBe('rgb(199, 201, 204)');
    expect(await style(page, '#button-close', 'color')).toBe('rgb(55, 65, 81)');
    expect(await style(page, 'input, textarea', 'borderTopColor')).toBe('rgb(208, 208, 208)');
    await shot(page, `small-${name}-light`);
    await context.close();
  });

  it('sets the buttons at the right end, at least 6rem wide, the close button last without margin', async () => {
    const { page, context } = await openSmallPage('feedback');
    const boxes = await page.$$eval('nav button', (buttons) =>
      buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return { id: button.id, left: box.left, right: box.right, width: box.width, margin: getComputedStyle(button).marginRight };
      }),
    );
    expect(boxes.map((box) => box.id)).toEqual(['button-ok', 'button-close']);
    expect(boxes.every((box) => box.width >= 96)).toBe(true);
    expect(boxes[0].margin).toBe('16px');
    expect(boxes[1].margin).toBe('0px');
    expect(boxes[1].left - boxes[0].right).toBe(16);
    // The body's padding is 1rem on each side.
    expect(boxes[1].right).toBe(560 - 16);
    await shot(page, 'small-feedback-dark');
    await context.close();
  });

  it('fills the import window with its text area; the feedback text area keeps six rows', async () => {
    const { page, context } = await openSmallPage('import');
    const fill = await page.evaluate(() => {
      const area = document.getElementById('content').getBoundingClientRect();
      const nav = document.querySelector('nav').getBoundingClientRect();
      return { areaBottom: area.bottom, navTop: nav.top, height: area.height };
    });
    // Under the text area only the nav's 1rem top margin.
    expect(fill.navTop - fill.areaBottom).toBe(16);
    expect(fill.height).toBeGreaterThan(150);
    await context.close();

    const feedback = await openSmallPage('feedback');
    const rows = await feedback.page.$eval('#message', (area) => {
      const style = getComputedStyle(area);
      const inner = area.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      return inner / parseFloat(style.lineHeight);
    });
    expect(rows).toBeCloseTo(6, 1);
    await feedback.context.close();
  });

  it('shows the soft shadow and no outline on a focused field', async () => {
    const { page, context } = await openSmallPage('settings', { init: settingsInit('', null) });
    await page.focus('#editor');
    expect(await style(page, '#editor', 'boxShadow')).toBe('rgba(127, 127, 128, 0.5) 0px 0px 4px 0px');
    expect(await style(page, '#editor', 'outlineStyle')).toBe('none');
    expect(await style(page, '#documents', 'boxShadow')).toBe('none');
    await context.close();
  });

  it('leaves the scroll-bar colours of the small pages undefined', async () => {
    const { page, context } = await openSmallPage('feedback');
    const colours = await page.evaluate(() =>
      ['--scrollbar-color', '--scrollbar-hover-color', '--foreground'].map((name) =>
        getComputedStyle(document.documentElement).getPropertyValue(name),
      ),
    );
    expect(colours).toEqual(['', '', 'white']);
    await context.close();
  });

  it('begins the page sheet like the document sheet through the scroll-bar rules', async () => {
    const sheet = async (name) => (await fetch(`${server.origin}/assets/css/${name}`)).text();
    const [page, document, dialog] = await Promise.all(
      ['nivra-page.css', 'nivra-document.css', 'nivra-dialog.css'].map(sheet),
    );
    const end = '::-webkit-scrollbar-thumb:hover {\r\n  background: var(--scrollbar-hover-color);\r\n}\r\n';
    const through = page.indexOf(end) + end.length;
    expect(through).toBeGreaterThan(end.length);
    expect(document.slice(0, through)).toBe(page.slice(0, through));
    expect(page.endsWith('\r\n/*# sourceMappingURL=nivra-page.css.map */\r\n')).toBe(true);
    expect(dialog.endsWith('\r\n/*# sourceMappingURL=nivra-dialog.css.map */\r\n')).toBe(true);
  });
});
