import { afterEach, describe, expect, it, vi } from 'vitest';
import { APP, documentSettings, html_of, sections, startPage, text } from '../support/page.js';
import { LOAD_ERROR_BLOCK } from '../../assets/main/content_view.js';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('start-up', () => {
  it('without a document: empty status and panes, the version, main-ready once', async () => {
    const { bridge } = await startPage({ settings: undefined });
    expect(text('status')).toBe('');
    expect(html_of('headings')).toBe('');
    expect(text('version')).toBe('Nivra 1.0.0-89 beta');
    expect(bridge.names('event.emit')).toEqual([{ command: 'event.emit', args: { event: 'main-ready' } }]);
  });

  it('with a document and metrics: the commands in order, then main-ready', async () => {
    const { bridge } = await startPage({
      app: { ...APP, metrics: true },
      settings: documentSettings(),
      setup: (b) => b.answer('document_contents', sections(3)),
    });
    expect(bridge.commands()).toEqual([
      { command: 'display_version', args: {} },
      { command: 'document_contents', args: { documentId: 7 } },
      { command: 'document_source', args: { documentId: 7 } },
      { command: 'stop_metric', args: { name: 'app.start' } },
      { command: 'log_and_clear_metrics', args: {} },
      { command: 'event.emit', args: { event: 'main-ready' } },
    ]);
    expect(document.title).toBe('Doc');
  });

  it('shows the debug errors in one alert before main-ready', async () => {
    const order = [];
    vi.spyOn(window, 'alert').mockImplementation((message) => order.push(`alert ${message}`));
    const { bridge } = await startPage({
      app: { ...APP, debug: true },
      settings: documentSettings({ errors: ['a', 'b'] }),
      setup: (b) => {
        b.answer('document_contents', sections(1));
        b.on('event.emit', () => order.push('main-ready'));
      },
    });
    expect(order).toEqual(['alert a,b', 'main-ready']);
    expect(bridge.names('event.emit')).toHaveLength(1);
  });

  it('reads "n/a" when the version is refused', async () => {
    await startPage({ setup: (b) => b.refuse('display_version', 'gone') });
    expect(text('version')).toBe('n/a');
  });

  it('shows the page-error block when the contents are refused and still emits main-ready', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { bridge } = await startPage({
      settings: documentSettings(),
      setup: (b) => b.refuse('document_contents', 'broken'),
    });
    expect(html_of('content')).toBe(LOAD_ERROR_BLOCK);
    expect(text('status')).toBe('Error retrieving content.');
    expect(document.title).toBe('Doc');
    expect(bridge.names('event.emit')).toHaveLength(1);
  });

  it('writes its trace lines in order', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => {});
    const { bridge } = await startPage({
      app: { ...APP, trace: true },
      settings: documentSettings(),
      setup: (b) => b.answer('document_contents', sections(1)),
    });
    const lines = bridge.messages('log_trace');
    expect(lines[0]).toBe('Init: configure_listeners()');
    expect(lines[1]).toBe(`# Page Load ${'\u2500'.repeat(45)} #`);
    expect(lines).toContain('Init: ContentManager.retrieve()');
    expect(lines.at(-1)).toBe(`# Page Load End ${'\u2500'.repeat(41)} #`);
  });

  it('puts a start-up failure into the status line as text', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await startPage({
      settings: documentSettings(),
      setup: (b) => {
        b.answer('document_contents', sections(1));
        b.refuse('document_source', 'no <b>source</b>');
      },
    });
    expect(text('status')).toBe('Startup error: no <b>source</b>');
    expect(document.querySelector('#status b')).toBeNull();
  });
});
