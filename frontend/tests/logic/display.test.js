import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { APP, documentSettings, html_of, sections, startPage, text } from '../support/page.js';
import { flush } from '../support/mock_bridge.js';
import { NOT_FOUND_BLOCK } from '../../assets/main/content_view.js';

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const named = (list) => list.map((s, i) => ({ ...s, name: ['Intro', 'Getting Started', 'a<b & "c"'][i] ?? s.name }));

describe('display', () => {
  it('shows every section, the headings of the named ones and the count', async () => {
    await startPage({
      settings: documentSettings(),
      setup: (b) => b.answer('document_contents', [
        { id: 1, level: 1, name: 'One', content: '<p>1</p>' },
        { id: 2, level: 2, name: null, content: '2' },
        { id: 3, level: 2, name: 'a<b & "c"', content: '3' },
      ]),
    });
    expect(html_of('content')).toBe(
      '<section id="1"><p>1</p></section>\n<section id="2">2</section>\n<section id="3">3</section>\n',
    );
    expect(html_of('headings')).toBe(
      '<h1 id="1-h" class="heading">One</h1>\n<h2 id="3-h" class="heading">a&lt;b &amp; "c"</h2>\n',
    );
    expect(document.getElementById('3-h').textContent).toBe('a<b & "c"');
    expect(text('status')).toBe('3 Entries');
  });

  it('selects the init state\'s section by its normalised name', async () => {
    await startPage({
      settings: documentSettings({ select: 'getting started' }),
      setup: (b) => b.answer('document_contents', named(sections(3))),
    });
    expect(document.getElementById('2').className).toBe('highlight');
    expect(document.getElementById('2-h').className).toBe('heading highlight');
  });

  it('with a filter and a selection outside its hits: the count of the total, nothing marked', async () => {
    await startPage({
      settings: documentSettings({ filter: 'intro', select: 'Getting Started' }),
      setup: (b) => {
        b.answer('document_contents', named(sections(3)));
        b.answer('document_search', [{ id: 1, level: 1 }]);
      },
    });
    expect(text('status')).toBe('1 of 3 Entries');
    expect(document.querySelectorAll('.highlight')).toHaveLength(0);
    expect(document.getElementById('search').value).toBe('intro');
  });

  it('flashes a heading chosen while only the headings show: 80, 80, 80 and 1 ms', async () => {
    const { view } = await startPage({
      settings: documentSettings(),
      setup: (b) => b.answer('document_contents', sections(3)),
    });
    vi.useFakeTimers();
    view.layoutView.isHeadingsViewOnly = () => true;
    const heading = document.getElementById('2-h');
    const section = document.getElementById('2');
    const done = view.selectHeading(2);
    const marks = () => [heading.classList.contains('highlight'), section.classList.contains('highlight')];
    expect(marks()).toEqual([true, false]);
    await vi.advanceTimersByTimeAsync(80);
    expect(marks()).toEqual([false, false]);
    await vi.advanceTimersByTimeAsync(80);
    expect(marks()).toEqual([true, true]);
    await vi.advanceTimersByTimeAsync(80);
    expect(marks()).toEqual([false, true]);
    await vi.advanceTimersByTimeAsync(1);
    await done;
  });

  it('refreshes on "documentRefresh" for the shown document only, keeping filter and selection', async () => {
    const { bridge, contentManager } = await startPage({
      settings: documentSettings({ filter: 'text', select: 'Section 2' }),
      setup: (b) => {
        b.answer('document_contents', sections(3));
        b.answer('document_search', [{ id: 2, level: 1 }, { id: 3, level: 1 }]);
      },
    });
    bridge.clear();
    bridge.deliver('documentRefresh', 8);
    await flush();
    expect(bridge.commands()).toEqual([]);
    bridge.deliver('documentRefresh', 7);
    expect(text('status')).toBe('Refreshing...');
    await flush();
    expect(bridge.commands().map((c) => c.command)).toEqual(['document_contents', 'document_search']);
    expect(text('status')).toBe('2 of 3 Entries');
    expect(contentManager.view.state.toString()).toBe('id: 2, filter: text');
  });

  it('marks and scrolls to a selection far down a long document at once; a search without it unmarks it', async () => {
    const { contentManager } = await startPage({
      settings: documentSettings({ select: 'Section 1990' }),
      setup: (b) => {
        b.answer('document_contents', sections(2000));
        b.answer('document_search', [{ id: 1990, level: 1 }, { id: 3, level: 1 }]);
      },
    });
    const section = document.getElementById('1990');
    expect(section.className).toBe('highlight');
    expect(document.getElementById('1990-h').className).toBe('heading highlight');
    expect(section.scrollIntoView).toHaveBeenCalled();
    expect(section.scrollIntoView.mock.contexts.at(-2)).toBe(section);
    expect(text('status')).toBe('2000 Entries');
    await contentManager.filter('text');
    expect(html_of('content')).toBe('<section id="1990">text 1990</section>\n<section id="3">text 3</section>\n');
    expect(document.querySelectorAll('.highlight')).toHaveLength(0);
  });

  it('reports the timings in the status line with metrics on', async () => {
    const { contentManager } = await startPage({
      app: { ...APP, metrics: true },
      settings: documentSettings(),
      setup: (b) => b.answer('document_contents', sections(120)),
    });
    const watch = (ms) => ({ duration: () => ms.toLocaleString(), durationMs: () => ms });
    contentManager.reportRetrieve({ count: 120, displayTimer: watch(78), retrieveTimer: watch(56) }, watch(1234));
    expect(text('status')).toBe(' 120  |  Total: 1,234 ms   Retrieve: 56 ms   Display: 78 ms');
  });

  it('says so when loading finds no documents, and keeps the document', async () => {
    const { contentManager } = await startPage({
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(2));
        b.answer('load_and_display_documents', null);
      },
    });
    await contentManager.retrieveDocuments(['/x.nivra']);
    expect(text('status')).toBe('No documents found.');
    expect(document.title).toBe('Doc');
  });

  it('shows an error text holding markup literally', async () => {
    const { contentManager } = await startPage({ settings: undefined });
    contentManager.status('<b>bold</b>');
    expect(text('status')).toBe('<b>bold</b>');
    expect(document.querySelector('#status b')).toBeNull();
  });
});

describe('search', () => {
  async function page(setup = () => {}) {
    return startPage({
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(120));
        b.answer('document_search', [{ id: 1, level: 1 }, { id: 2, level: 1 }]);
        setup(b);
      },
    });
  }

  function type(value) {
    const field = document.getElementById('search');
    field.value = value;
    field.dispatchEvent(new Event('input'));
  }

  it('searches "abc" once; a trailing blank records at once', async () => {
    const { bridge } = await page();
    bridge.clear();
    type('abc');
    await flush();
    type('abc ');
    await flush();
    expect(bridge.names('document_search')).toHaveLength(1);
    expect(bridge.names('document_source')).toHaveLength(1);
  });

  it('redraws "Foo" after "foo" from the cache', async () => {
    const { bridge } = await page();
    type('foo');
    await flush();
    document.getElementById('content').innerHTML = '';
    type('Foo');
    await flush();
    expect(bridge.names('document_search')).toHaveLength(1);
    expect(text('status')).toBe('2 of 120 Entries');
    expect(html_of('content')).not.toBe('');
  });

  it('drops the least recently used of 101 answers', async () => {
    const { bridge } = await page();
    for (let i = 0; i <= 100; i++) {
      type(`t${i}`);
      await flush();
    }
    type('t0');
    await flush();
    expect(bridge.names('document_search')).toHaveLength(102);
  });

  it('starts a new cache with a refresh', async () => {
    const { bridge, contentManager } = await page();
    type('foo');
    await flush();
    await contentManager.refresh();
    // The refresh searched "foo" again: the cache it had is gone.
    expect(bridge.names('document_search').map((c) => c.args.search)).toEqual(['foo', 'foo']);
  });

  it('clears with Escape: all sections, empty focused field, one record, metrics flushed', async () => {
    const { bridge } = await startPage({
      app: { ...APP, metrics: true },
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(120));
        b.answer('document_search', [{ id: 1, level: 1 }]);
      },
    });
    type('abc');
    await flush();
    bridge.clear();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    await flush();
    expect(text('status')).toBe('120 Entries');
    expect(document.getElementById('search').value).toBe('');
    expect(document.activeElement.id).toBe('search');
    expect(bridge.names('document_source')).toHaveLength(1);
    expect(bridge.names('log_and_clear_metrics')).toHaveLength(1);
  });

  it('shows the no-matches block for no hits', async () => {
    await page((b) => b.answer('document_search', []));
    type('zzz');
    await flush();
    expect(html_of('content')).toBe(NOT_FOUND_BLOCK);
    expect(html_of('headings')).toBe('');
    expect(text('status')).toBe('0 of 120 Entries');
    expect(document.getElementById('clear-search').style.display).toBe('block');
  });

  it('records once after 500 ms of quiet', async () => {
    const { bridge } = await page();
    vi.useFakeTimers();
    bridge.clear();
    type('a');
    await vi.advanceTimersByTimeAsync(300);
    type('ab');
    await vi.advanceTimersByTimeAsync(499);
    expect(bridge.names('document_source')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    await flush();
    expect(bridge.names('document_source')).toHaveLength(1);
  });
});

describe('stale search answers', () => {
  async function page() {
    const started = await startPage({
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(5));
        b.hold('document_search');
      },
    });
    return started;
  }

  const type = (value) => {
    const field = document.getElementById('search');
    field.value = value;
    field.dispatchEvent(new Event('input'));
  };
  const hits = (...ids) => ids.map((id) => ({ id, level: 1 }));

  it('ends on "abc" when the answer for "ab" comes last', async () => {
    const { bridge, contentManager } = await page();
    type('ab');
    type('abc');
    const [ab, abc] = bridge.held('document_search');
    abc.resolve(hits(3));
    await flush();
    ab.resolve(hits(1, 2));
    await flush();
    expect(text('status')).toBe('1 of 5 Entries');
    expect(contentManager.view.state.toString()).toBe('id: [none], filter: abc');
  });

  it('ends on "a" when typing back while "ab" is out', async () => {
    const { bridge, contentManager } = await page();
    type('a');
    bridge.held('document_search')[0].resolve(hits(1));
    await flush();
    type('ab');
    type('a');
    bridge.held('document_search')[1].resolve(hits(1, 2));
    await flush();
    expect(text('status')).toBe('1 of 5 Entries');
    expect(contentManager.view.state.toString()).toBe('id: [none], filter: a');
  });

  it('lets a cached answer win over an older pending one', async () => {
    const { bridge } = await page();
    type('x');
    bridge.held('document_search')[0].resolve(hits(4));
    await flush();
    type('y');
    type('x');
    await flush();
    bridge.held('document_search')[1].resolve(hits(1, 2, 3));
    await flush();
    expect(text('status')).toBe('1 of 5 Entries');
  });

  it('sends nothing for Enter while the same text is out', async () => {
    const { bridge } = await page();
    type('abc');
    document.getElementById('search').dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter' }));
    await flush();
    expect(bridge.names('document_search')).toHaveLength(1);
  });

  it('sets no error status for a stale refusal', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { bridge } = await page();
    type('ab');
    type('abc');
    const [ab, abc] = bridge.held('document_search');
    abc.resolve(hits(3));
    await flush();
    ab.reject('late');
    await flush();
    expect(text('status')).toBe('1 of 5 Entries');
  });
});
