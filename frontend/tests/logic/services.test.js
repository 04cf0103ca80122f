import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as elements from '../../assets/elements.js';
import { ServiceFactory } from '../../assets/main/services.js';
import { AppSettings, SystemFactory } from '../../assets/main/system.js';
import { MockBridge, flush } from '../support/mock_bridge.js';

let bridge;
beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
  bridge = new MockBridge(elements)
    .answer('document_search', [{ id: 1, level: 1 }, { id: 4, level: 2 }])
    .answer('open_document', null);
});
afterEach(() => {
  vi.restoreAllMocks();
});

function services(trace) {
  const system = SystemFactory.system(new AppSettings({ debug: false, metrics: false, trace }));
  return { system, factory: new ServiceFactory(trace, system) };
}

// Runs `call` to its end, a refusal included, and lets the unwaited logging lines go out.
async function settled(call) {
  await Promise.resolve()
    .then(call)
    .catch(() => {});
  await flush();
}

describe('service trace lines', () => {
  const link = { document: 'b.nivra', filter: null, select: 'Intro' };
  it.each([
    [
      'a search, entry and exit',
      (f) => f.contentServiceFor(7).retrieveSearch('abc'),
      [
        'f  >>    ContentService.retrieveSearch search = "abc"',
        'f  <<    ContentService.retrieveSearch Heading count = 2 headings',
      ],
    ],
    [
      'a refused search, the failed exit with the error',
      (f) => {
        bridge.refuse('document_search', 'index gone');
        return f.contentServiceFor(7).retrieveSearch('abc');
      },
      [
        'f  >>    ContentService.retrieveSearch search = "abc"',
        'f  <<    ContentService.retrieveSearch failed: index gone',
      ],
    ],
    [
      'openDocument under the name openDocumentLink',
      (f) => f.documentsService().openDocument(7, link),
      [
        'f  >>    DocumentsService.openDocumentLink document id = 7, link = ' +
          '"{"document":"b.nivra","filter":null,"select":"Intro"}"',
        'f  <<    DocumentsService.openDocumentLink result = null',
      ],
    ],
    [
      'a repeated search, both calls',
      async (f) => {
        const service = f.contentServiceFor(7);
        await service.retrieveSearch('abc');
        await service.retrieveSearch('abc');
      },
      [
        'f  >>    ContentService.retrieveSearch search = "abc"',
        'f  <<    ContentService.retrieveSearch Heading count = 2 headings',
        'f  >>    ContentService.retrieveSearch search = "abc"',
        'f  <<    ContentService.retrieveSearch Heading count = 2 headings',
      ],
    ],
  ])('%s', async (_, call, lines) => {
    const { factory } = services(true);
    await settled(() => call(factory));
    expect(bridge.messages('log_trace')).toEqual(lines);
  });

  it('answers a repeated search from the cache: one command', async () => {
    const service = services(true).factory.contentServiceFor(7);
    await service.retrieveSearch('abc');
    await expect(service.retrieveSearch('abc')).resolves.toEqual([{ id: 1, level: 1 }, { id: 4, level: 2 }]);
    expect(bridge.names('document_search')).toEqual([
      { command: 'document_search', args: { id: 7, search: 'abc' } },
    ]);
  });

  it('sends no trace line with the trace flag off; a failed exit goes to the console only', async () => {
    const { factory, system } = services(false);
    bridge.refuse('open_document', 'no such document');
    await settled(() => factory.contentServiceFor(7).retrieveSearch('abc'));
    await settled(() => factory.documentsService().openDocument(7, link));
    system.trace('Content.retrieve()');
    system.trace_main_exit_error('listeners', 'handleLinkClick', 'gone');
    await flush();
    expect(bridge.names('document_search')).toHaveLength(1);
    expect(bridge.names('open_document')).toHaveLength(1);
    expect(bridge.names('log_trace')).toEqual([]);
    expect(console.log).toHaveBeenCalledWith('f <<<<   listeners.handleLinkClick failed: gone');
  });
});

describe('error lines', () => {
  it('writes the text and an error text as its JSON form', async () => {
    const { system } = services(false);
    system.error('x', 'boom');
    await flush();
    expect(bridge.messages('log_error')).toEqual(['Error:   x', 'Error:   "boom"']);
  });

  it('writes five lines for an exception object', async () => {
    const { system } = services(false);
    const error = new TypeError('boom');
    system.error('x', error);
    await flush();
    expect(bridge.messages('log_error')).toEqual([
      'Error:   x',
      'Type:    TypeError',
      'Message: boom',
      `Stack:   ${error.stack}`,
      'Error:   {}',
    ]);
  });

  it('reports a refused window command under its method name, without waiting for it', async () => {
    bridge.refuse('show_app_help', 'no browser');
    for (const trace of [false, true]) {
      bridge.clear();
      const { factory } = services(trace);
      expect(factory.windowService().showHelp()).toBeUndefined();
      await flush();
      expect(bridge.messages('log_error')).toEqual(['Error:   showHelp', 'Error:   "no browser"']);
    }
  });
});
