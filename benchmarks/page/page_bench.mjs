// The document page in Debian's Chromium, served as the program serves it, with a mock bridge
// that answers every command at once with the engine's recorded answer (page-answers).
// Goals are reported, never asserted:
// - search as you type on a 10 MB document: keystroke to the next frame, median at most 16 ms
//   per keystroke (p99 reported);
// - "document_contents" of a 1 MB document, invoke to the next frame, at most 50 ms, both for
//   the page's first display and for a redraw of the same contents; the same for 100, 1,000
//   and 10,000 sections, reported.
//
//   node page_bench.mjs <answers folder> <typed text>    (NIVRA_PAGE_SERVER: the page server)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, openPage, startServer } from '../../frontend/tests/support/browser.js';

const [folder, typed] = process.argv.slice(2);
// The typing runs once on a fresh page (whose search cache starts empty); each contents
// display is timed on a few fresh pages, and redrawn a few times on the first.
const CONTENTS_RUNS = 5;

// command + tab + search text → envelope text, as the dispatcher wrote them.
function readAnswers(name) {
  const answers = {};
  for (const line of readFileSync(join(folder, name), 'utf8').split('\n')) {
    const [command, search, envelope] = line.split('\t');
    if (envelope !== undefined) {
      answers[`${command}\t${search}`] = envelope;
    }
  }
  return answers;
}

// Runs in the page before its scripts: the replaying bridge, and a probe that times every
// keystroke from its event to the end of the next frame (a task queued from the frame's
// animation callback runs once the frame has been laid out and painted), and the first
// display from the page's "document_contents" to the frame after "main-ready".
function pageScript(answers) {
  return `(() => {
  const answers = ${JSON.stringify(answers)};
  const fallback = { display_version: 'bench', document_source: '/bench/page.nivra' };
  window.webkit = { messageHandlers: { nivra: { postMessage({ command, args }) {
    if (command === 'event.emit') window.__reportInvoke(command, args);
    if (command === 'document_contents' && window.__contentsInvoked === undefined) {
      window.__contentsInvoked = performance.now();
    }
    if (command === 'event.emit' && args.event === 'main-ready') {
      window.__afterNextFrame().then((end) => { window.__firstDisplay = end - window.__contentsInvoked; });
    }
    const envelope = answers[command + '\\t' + (command === 'document_search' ? args.search : '')];
    return Promise.resolve(envelope === undefined ? { ok: true, value: fallback[command] ?? null } : JSON.parse(envelope));
  } } } };
  window.__afterNextFrame = () => new Promise((done) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => done(performance.now());
    channel.port2.postMessage(null);
  }));
  window.__keystrokes = [];
  addEventListener('keydown', (event) => {
    const start = performance.now();
    window.__afterNextFrame().then((end) => window.__keystrokes.push(end - start));
  }, true);
})();`;
}

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}
const ms = (value) => `${value.toFixed(1)} ms`;
const hitCount = (envelope) => JSON.parse(envelope).value?.length ?? 0;

async function open(browser, origin, answers) {
  return openPage(browser, origin, { width: 1200, height: 800, prepare: pageScript(answers), timeout: 600000 });
}

async function searchAsYouType(browser, origin) {
  const answers = readAnswers('typing.answers');
  const contents = JSON.parse(answers['document_contents\t']).value;
  const started = performance.now();
  const { page, context } = await open(browser, origin, answers);
  const opened = performance.now() - started;
  await page.focus('#search');
  const perKey = [];
  for (const key of typed) {
    const before = await page.evaluate(() => window.__keystrokes.length);
    await page.keyboard.type(key);
    await page.waitForFunction((n) => window.__keystrokes.length > n, before, { polling: 5 });
    perKey.push(await page.evaluate(() => window.__keystrokes.at(-1)));
  }
  await context.close();
  console.log(
    `search as you type, 10 MB markup (${contents.length} sections; page start-up showing them all ` +
      `${ms(opened)}), typing "${typed}", keystroke to next frame:`,
  );
  console.log(`  median ${ms(median(perKey))} (goal <= 16 ms), p99 ${ms(quantile(perKey, 0.99))}`);
  for (let i = 0; i < typed.length; i++) {
    const text = typed.slice(0, i + 1);
    const envelope = answers[`document_search\t${text.trim()}`];
    const hits = envelope === undefined ? '-' : hitCount(envelope);
    console.log(`  ${JSON.stringify(text).padEnd(typed.length + 3)} ${String(hits).padStart(6)} hits  ${ms(perKey[i])}`);
  }
}

// The first display on fresh pages, then redraws of the same contents ("documentRefresh").
async function contentsDisplay(browser, origin, name, label, goal) {
  const answers = readAnswers(name);
  const envelope = answers['document_contents\t'];
  const sections = JSON.parse(envelope).value;
  const html = sections.reduce((sum, section) => sum + section.content.length, 0);
  const first = [];
  const redraws = [];
  for (let run = 0; run < CONTENTS_RUNS; run++) {
    const { page, context } = await open(browser, origin, answers);
    await page.waitForFunction(() => window.__firstDisplay !== undefined, null, { polling: 5 });
    first.push(await page.evaluate(() => window.__firstDisplay));
    if (run === 0) {
      for (let redraw = 0; redraw < CONTENTS_RUNS; redraw++) {
        redraws.push(
          await page.evaluate(async () => {
            const start = performance.now();
            await contentManager.refresh();
            return (await window.__afterNextFrame()) - start;
          }),
        );
      }
    }
    await context.close();
  }
  const goalText = goal ? ` (goal <= ${goal} ms)` : '';
  console.log(
    `contents, ${label}: ${sections.length} sections, ${(html / sections.length / 1024).toFixed(2)} KB of HTML each, ` +
      `${(envelope.length / 1048576).toFixed(1)} MB answer, invoke to next frame:`,
  );
  console.log(`  first display median ${ms(median(first))}${goalText}, max ${ms(Math.max(...first))}`);
  console.log(`  redraw median ${ms(median(redraws))}${goalText}, max ${ms(Math.max(...redraws))}`);
}

const [browser, server] = await Promise.all([launch(), startServer()]);
try {
  console.log('Chromium, mock bridge replaying the engine\'s answers; times from a shared machine.');
  await searchAsYouType(browser, server.origin);
  await contentsDisplay(browser, server.origin, 'contents-1mb.answers', '1 MB markup', 50);
  for (const count of [100, 1000, 10000]) {
    await contentsDisplay(browser, server.origin, `sections-${count}.answers`, `${count} sections`);
  }
} finally {
  await browser.close();
  server.stop();
}
