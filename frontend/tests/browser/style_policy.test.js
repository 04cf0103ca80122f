import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launch, openPage, sectionsOf, shot, startServer } from '../support/browser.js';

let browser;
let server;
let open;
beforeAll(async () => {
  [browser, server, open] = await Promise.all([launch(), startServer(), startServer('--no-policy')]);
});
afterAll(async () => {
  await browser?.close();
  server?.stop();
  open?.stop();
});

const content = (i) =>
  i === 1
    ? '<mark>marked</mark> <span class="light">L</span><span class="dark">D</span> ' +
      '<span id="styled" style="color: rgb(1, 2, 3)">styled</span> ' +
      '<img src="none.png" onerror="window.__reportInvoke(\'handler-ran\', {})">'
    : `text ${i}`;
const answers = { document_contents: sectionsOf(6, content) };
const style = (page, selector, property) =>
  page.$eval(selector, (element, name) => getComputedStyle(element)[name], property);

describe('style in Chromium', () => {
  it('takes the light scheme', async () => {
    const { page, context } = await openPage(browser, server.origin, { colorScheme: 'light', answers });
    await page.click('#\\32 -h');
    expect(await style(page, 'body', 'backgroundColor')).toBe('rgb(255, 255, 255)');
    expect(await style(page, 'footer', 'backgroundColor')).toBe('rgb(235, 236, 236)');
    expect(await style(page, '#\\32 -h', 'backgroundColor')).toBe('rgb(73, 174, 252)');
    expect(await style(page, 'mark', 'backgroundColor')).toBe('rgb(255, 255, 0)');
    expect(await style(page, '.light', 'display')).toBe('inline');
    expect(await style(page, '.dark', 'display')).toBe('none');
    await shot(page, 'style-light');
    await context.close();
  });

  it('keeps the text of a selected section in place and indents h6 by 5.5em', async () => {
    const { page, context } = await openPage(browser, server.origin, { answers });
    const textLeft = () =>
      page.$eval('#\\32 ', (section) => {
        const range = document.createRange();
        range.selectNodeContents(section.firstChild);
        return range.getBoundingClientRect().left;
      });
    expect(await style(page, '#\\32 ', 'paddingLeft')).toBe('7px');
    const before = await textLeft();
    await page.click('#\\32 -h');
    expect(await style(page, '#\\32 ', 'paddingLeft')).toBe('3.5px');
    expect(await style(page, '#\\32 ', 'borderLeftStyle')).toBe('solid');
    // Chromium draws the 3.5px border on whole pixels; the text moves by less than one.
    expect(Math.abs((await textLeft()) - before)).toBeLessThan(1);
    expect(await style(page, '#\\36 -h', 'paddingLeft')).toBe('77px');
    await shot(page, 'style-dark-selected');
    await context.close();
  });
});

describe('striped tables in Chromium', () => {
  // As the renderer writes them: the rows after the head go into an implied body.
  const table = '<table class="striped"><thead><tr><th>h</th></tr></thead><tr><td>1</td></tr><tr><td>2</td></tr></table>';
  const boxed = {
    document_contents: sectionsOf(2, (i) => (i === 1 ? table : `<div class="card">${table}</div>`)),
  };
  const rows = (page, id) =>
    page.$eval(`#\\3${id} `, (section) =>
      [...section.querySelectorAll('tbody tr')].map((row) => getComputedStyle(row).backgroundColor),
    );

  it.each([
    // Odd and even rows: the stripe and the page background; in a card, the in-box stripe and
    // the stripe.
    ['dark', 'plain', ['rgb(32, 32, 32)', 'rgb(24, 24, 24)']],
    ['dark', 'card', ['rgb(56, 56, 56)', 'rgb(32, 32, 32)']],
    ['light', 'card', ['rgb(208, 208, 208)', 'rgb(240, 240, 240)']],
  ])('%s scheme, %s table', async (colorScheme, place, colours) => {
    const { page, context } = await openPage(browser, server.origin, { colorScheme, answers: boxed });
    expect(await rows(page, place === 'plain' ? 1 : 2)).toEqual(colours);
    await context.close();
  });
});

describe('policy in Chromium', () => {
  it('runs the page scripts and style attributes but no inline handler', async () => {
    const { page, context, invoked } = await openPage(browser, server.origin, { answers });
    await page.waitForFunction(() => document.querySelector('img[src="none.png"]')?.complete);
    expect(await page.evaluate(() => typeof PAGE_START_TIME)).toBe('number');
    expect(await style(page, '#styled', 'color')).toBe('rgb(1, 2, 3)');
    expect(invoked.some((call) => call.command === 'handler-ran')).toBe(false);
    await context.close();
  });

  it('runs the handler when the same page comes without the policy', async () => {
    const { page, context, invoked } = await openPage(browser, open.origin, { answers });
    await page.waitForFunction(() => document.querySelector('img[src="none.png"]')?.complete);
    await page.waitForTimeout(0);
    expect(invoked.some((call) => call.command === 'handler-ran')).toBe(true);
    await context.close();
  });
});
