import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { documentSettings, sections, startPage, text } from '../support/page.js';
import { deferred, flush } from '../support/mock_bridge.js';
import { HistoryEntry, HistoryStack } from '../../assets/main/history.js';
import { LayoutCycle, LayoutType, LayoutWidth } from '../../assets/main/layout.js';

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
});

const entry = (documentId, filter = '', selectId = null, source = null) =>
  new HistoryEntry({ documentId, documentName: `D${documentId}`, headings: true, filter, selectId, source });

describe('history stack and entries', () => {
  it('writes an entry as text', () => {
    expect(entry(3).toString()).toBe('HistoryEntry(document: 3, filter: "", select: null, source: null)');
  });

  it('drops the entries after the position on a commit', () => {
    const stack = new HistoryStack();
    ['A', 'B', 'C'].forEach((f) => stack.commit(entry(1, f)));
    expect(stack.back().filter).toBe('B');
    stack.commit(entry(1, 'D'));
    expect(stack.entries.map((e) => e.filter)).toEqual(['A', 'B', 'D']);
    expect(stack.forward()).toBeNull();
  });

  it('keeps 1,000 entries', () => {
    const stack = new HistoryStack();
    for (let i = 0; i < 1000; i++) stack.commit(entry(1, `f${i}`));
    expect(stack.entries).toHaveLength(1000);
  });
});

describe('history controller', () => {
  async function page(setup = () => {}) {
    return startPage({
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(3));
        b.answer('document_search', [{ id: 1, level: 1 }]);
        setup(b);
      },
    });
  }

  it('does nothing back at the first and forward at the last entry', async () => {
    const { bridge, historyController } = await page();
    bridge.clear();
    await historyController.back();
    await historyController.forward();
    expect(bridge.commands()).toEqual([]);
    expect(historyController.stack.entries).toHaveLength(1);
  });

  it('records the same state once and a source change not at all', async () => {
    let source = '/a.nivra';
    const { historyController, contentManager } = await page((b) => b.on('document_source', () => source));
    await contentManager.selectContent(2);
    await historyController.record();
    await historyController.record();
    source = '/b.nivra';
    await historyController.record();
    expect(historyController.stack.entries.map(String)).toEqual([
      'HistoryEntry(document: 7, filter: "", select: null, source: /a.nivra)',
      'HistoryEntry(document: 7, filter: "", select: 2, source: /a.nivra)',
    ]);
  });

  it('loads another document\'s entry by its source, then its filter, selection and title', async () => {
    const { bridge, historyController } = await page((b) => {
      b.answer('document_source', '/docs/doc.nivra');
      b.answer('load_and_display_documents', documentSettings({ id: 9, name: 'Other' }));
    });
    historyController.stack.commit(entry(9, 'text', 1, '/docs/other.nivra'));
    historyController.stack.commit(entry(7));
    bridge.clear();
    await historyController.back();
    await flush();
    expect(bridge.commands().map((c) => [c.command, c.args])).toEqual([
      ['document_source', { documentId: 7 }],
      ['load_and_display_documents', { paths: ['/docs/other.nivra'] }],
      ['document_contents', { documentId: 9 }],
      ['document_search', { id: 9, search: 'text' }],
    ]);
    expect(document.title).toBe('Other');
    expect(text('status')).toBe('1 of 3 Entries');
    expect(document.getElementById('1').className).toBe('highlight');
  });

  it('ends on the final entry after two quick backs', async () => {
    const held = [];
    const { historyController, contentManager } = await page((b) =>
      b.on('document_search', (args) => {
        const answer = deferred();
        held.push([args.search, answer]);
        return answer.promise;
      }),
    );
    ['a', 'b'].forEach((f) => historyController.stack.commit(entry(7, f)));
    historyController.stack.commit(entry(7));
    const first = historyController.back();
    const second = historyController.back();
    await flush();
    held.forEach(([, answer]) => answer.resolve([{ id: 1, level: 1 }]));
    await flush();
    held.forEach(([, answer]) => answer.resolve([{ id: 1, level: 1 }]));
    await Promise.all([first, second]);
    await flush();
    expect(held.map(([search]) => search)).toEqual(['b', 'a']);
    expect(contentManager.view.state.toString()).toBe('id: [none], filter: a');
  });
});

describe('layout cycle', () => {
  it('walks a wide window through its presses', () => {
    const cycle = new LayoutCycle();
    let current = LayoutType.Both;
    const shown = [];
    for (const requested of [LayoutType.Both, LayoutType.Both, LayoutType.HeadingsOnly, LayoutType.HeadingsOnly, LayoutType.Both]) {
      current = cycle.next(current, requested, LayoutWidth.Wide);
      shown.push(current);
    }
    expect(shown).toEqual([
      LayoutType.ContentOnly,
      LayoutType.Both,
      LayoutType.HeadingsOnly,
      LayoutType.Both,
      LayoutType.HeadingsOnly,
    ]);
  });

  it('goes from content only to headings only in a narrow window', () => {
    expect(new LayoutCycle().next(LayoutType.ContentOnly, LayoutType.ContentOnly, LayoutWidth.Narrow)).toBe(
      LayoutType.HeadingsOnly,
    );
  });
});
