import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launch, openPage, sectionsOf, shot, startServer } from '../support/browser.js';

let browser;
let server;
beforeAll(async () => {
  [browser, server] = await Promise.all([launch(), startServer()]);
});
afterAll(async () => {
  await browser?.close();
  server?.stop();
});

const answers = { document_contents: sectionsOf(12) };
const shown = (page, id) => page.$eval(`#${id}`, (element) => element.offsetParent !== null);
const widthOf = (page, id) => page.$eval(`#${id}`, (element) => element.getBoundingClientRect().width);

describe('layout in Chromium', () => {
  it.each([
    [639, false],
    [640, true],
  ])('at %i px the headings pane shows: %s', async (width, both) => {
    const { page, context } = await openPage(browser, server.origin, { width, answers });
    expect(await shown(page, 'headings-container')).toBe(both);
    expect(await shown(page, 'divider')).toBe(both);
    expect(await shown(page, 'content-container')).toBe(true);
    await shot(page, `layout-${width}`);
    await context.close();
  });

  it('shows both panes at 50/50 after show-all in a narrow window', async () => {
    const { page, context } = await openPage(browser, server.origin, { width: 600, answers });
    await page.click('#tool-show-all');
    const headings = await widthOf(page, 'headings-container');
    const content = await widthOf(page, 'content-container');
    expect(Math.round((headings / (headings + content)) * 100)).toBe(50);
    await context.close();
  });

  it('keeps a dragged width through content only and back', async () => {
    const { page, context } = await openPage(browser, server.origin, { width: 1000, answers });
    const box = await page.$eval('#divider', (element) => element.getBoundingClientRect().toJSON());
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(400, box.y + box.height / 2, { steps: 5 });
    await page.mouse.up();
    await page.click('#tool-show-content');
    expect(await shown(page, 'headings-container')).toBe(false);
    await page.click('#tool-show-all');
    const headings = await widthOf(page, 'headings-container');
    const content = await widthOf(page, 'content-container');
    expect(Math.round((headings / (headings + content)) * 100)).toBe(40);
    await context.close();
  });

  // The splitter takes the divider's rendered width as its gutter, and sizes each pane to its
  // share less half the gutter.
  const dividerWidth = (width) =>
    `document.addEventListener('readystatechange', () => {
       if (document.readyState === 'interactive') document.getElementById('divider').style.width = '${width}';
     });`;
  it.each([
    ['the style sheet\'s width', '', '5.5px'],
    ['a set width', '20px', '10px'],
    ['no width', '0px', '6px'],
  ])('sizes the gutter from a divider of %s', async (_, width, half) => {
    const prepare = width === '' ? undefined : dividerWidth(width);
    const { page, context } = await openPage(browser, server.origin, { width: 1000, answers, prepare });
    const paneWidth = (id) => page.$eval(`#${id}`, (element) => element.style.width);
    expect(await paneWidth('headings-container')).toMatch(new RegExp(`^calc\\([\\d.]+% - ${half}\\)$`));
    expect(await paneWidth('content-container')).toMatch(new RegExp(`^calc\\([\\d.]+% - ${half}\\)$`));
    await context.close();
  });

  it('hides the headings pane and the buttons for a document without headings', async () => {
    const settings = { details: { id: 7, name: 'Doc', headings: false }, state: { filter: null, select: null, errors: [] } };
    const { page, context } = await openPage(browser, server.origin, { width: 1000, answers, settings });
    expect(await shown(page, 'headings-container')).toBe(false);
    expect(await shown(page, 'tool-show-all')).toBe(false);
    expect(await page.$eval('#content', (element) => getComputedStyle(element).overflowX)).toBe('auto');
    await context.close();
  });
});
