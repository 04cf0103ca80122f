import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launch, openPage, sectionsOf, settingsOf, shot, startServer } from '../support/browser.js';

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

  // Long lists come in blocks that Chromium skips as a whole off screen.
  describe('a long document', () => {
    const paragraphs = (i) => `<p>text ${i}</p><p>more</p>`;
    // The distance from each section's top to the next one's around the end of the first
    // block, once they are on screen and rendered.
    const steps = (page) =>
      page.evaluate(async () => {
        document.getElementById('60').scrollIntoView();
        for (let frame = 0; frame < 3; frame++) {
          await new Promise((done) => requestAnimationFrame(done));
        }
        const top = (id) => document.getElementById(String(id)).getBoundingClientRect().top;
        return Array.from({ length: 10 }, (_, i) => top(61 + i) - top(60 + i));
      });

    it('keeps each section where it sits in a short list', async () => {
      const measured = [];
      for (const [count, blocks] of [
        [600, 10],
        [70, 0],
      ]) {
        const answers = { document_contents: sectionsOf(count, paragraphs) };
        const { page, context } = await openPage(browser, server.origin, { answers });
        // The blocks after the first come in idle time.
        await page.waitForFunction((all) => document.querySelectorAll('#content > .pane-block').length === all, blocks);
        measured.push(await steps(page));
        await context.close();
      }
      expect(measured[0]).toEqual(measured[1]);
    });

    // The sections skipped above a selection far down have estimated heights until they
    // render; the selection still ends up where it would with every section rendered.
    const selectedAt = (page, id) =>
      page.evaluate(async (id) => {
        const frames = async (count) => {
          for (let frame = 0; frame < count; frame++) {
            await new Promise((done) => requestAnimationFrame(done));
          }
        };
        const section = document.getElementById(String(id));
        const view = document.getElementById('content-container').getBoundingClientRect();
        // Long enough for every skipped section near the view to have rendered.
        await frames(30);
        const box = section.getBoundingClientRect();
        const content = document.getElementById('content');
        content.classList.remove('clips-x');
        section.scrollIntoView();
        const intended = section.getBoundingClientRect().top - view.top;
        content.classList.add('clips-x');
        return { top: box.top - view.top, bottom: view.bottom - view.top, intended };
      }, id);
    const hits = Array.from({ length: 599 }, (_, i) => ({ id: i + 2, level: Math.min(i + 2, 6) }));
    // A flash marks the selection while the content pane still hides, and scrolls it after.
    const pickHeading = async (page) => {
      await page.click('[id="590-h"]');
      await page.waitForFunction(
        () =>
          document.getElementById('590').classList.contains('highlight') &&
          document.getElementById('content-container').offsetParent !== null,
      );
    };
    // A selection at load is marked in both panes, and scrolled to in both, at once; one
    // picked from the headings scrolls only the content pane, and the headings pane shows
    // alone no longer after a flash.
    it.each([
      ['at load', 'Section 590', async () => {}, true],
      [
        'picked from the headings after a search',
        null,
        async (page) => {
          await page.fill('#search', 'more');
          await page.waitForFunction(() => document.getElementById('status').textContent === '599 of 600 Entries');
          await pickHeading(page);
        },
        false,
      ],
      [
        'flashed from the headings pane alone',
        null,
        async (page) => {
          await page.click('#tool-show-headings');
          await pickHeading(page);
        },
        false,
      ],
    ])('marks a selection far down in both panes and shows it in place: %s', async (_, select, pick, bothScroll) => {
      const settings = { ...settingsOf(), state: { filter: null, select, errors: [] } };
      const { page, context } = await openPage(browser, server.origin, {
        answers: { document_contents: sectionsOf(600, paragraphs), document_search: hits },
        settings,
      });
      await pick(page);
      const marks = await page.evaluate(() =>
        [...document.querySelectorAll('.highlight')].map((element) => element.id),
      );
      expect(marks).toEqual(['590-h', '590']);
      if (bothScroll) {
        const headingInView = await page.evaluate(() => {
          const box = document.getElementById('590-h').getBoundingClientRect();
          const view = document.getElementById('headings-container').getBoundingClientRect();
          return box.top >= view.top && box.bottom <= view.bottom;
        });
        expect(headingInView).toBe(true);
      }
      const { top, bottom, intended } = await selectedAt(page, 590);
      expect(top).toBeGreaterThanOrEqual(0);
      expect(top).toBeLessThan(bottom);
      expect(Math.abs(top - intended)).toBeLessThanOrEqual(2);
      await context.close();
    });
  });
});

describe('keys and links in Chromium', () => {
  // The window sees each keydown after the page's listeners; the marker is gone after a reload.
  const prepare = `window.__keys = [];
    window.addEventListener('keydown', (event) => window.__keys.push([event.key, event.defaultPrevented]));
    window.__marker = 'kept';`;
  const count = (invoked, command) => invoked.filter((call) => call.command === command).length;

  it('refreshes on F5 and keeps the page', async () => {
    const searched = { ...answers, document_search: [{ id: 1, level: 1 }] };
    const { page, context, invoked } = await openPage(browser, server.origin, { answers: searched, prepare });
    await page.fill('#search', 'text 1');
    await page.press('#search', 'F5');
    await expect.poll(() => count(invoked, 'document_contents')).toBe(2);
    await page.waitForFunction(() => document.getElementById('status').textContent === '1 of 12 Entries');
    expect(await page.evaluate(() => [window.__marker, window.__keys.at(-1)])).toEqual(['kept', ['F5', true]]);
    expect(await page.inputValue('#search')).toBe('text 1');
    expect(count(invoked, 'event.emit')).toBe(1);
    await context.close();
  });

  it('follows no anchor itself: a link goes to the back end, a plain anchor selects its section', async () => {
    const content = (i) =>
      i === 1
        ? '<a id="web" class="link" href="https://example.org/">web</a> <a id="plain" href="https://example.org/">plain</a>'
        : `text ${i}`;
    const { page, context, invoked } = await openPage(browser, server.origin, {
      answers: { document_contents: sectionsOf(3, content) },
      prepare,
    });
    const address = page.url();
    await page.click('#web');
    await page.click('#plain');
    await page.waitForFunction(() => document.getElementById('1').classList.contains('highlight'));
    expect(invoked.filter((call) => call.command === 'open_link')).toEqual([
      { command: 'open_link', args: { documentId: 7, link: 'https://example.org/' } },
    ]);
    expect([page.url(), await page.evaluate(() => window.__marker)]).toEqual([address, 'kept']);
    await context.close();
  });
});
