import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { APP, documentSettings, sections, startPage, text } from '../support/page.js';
import { flush } from '../support/mock_bridge.js';
import { parseNivraLink } from '../../assets/main/links.js';

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  delete window.__NIVRA_SHELL__;
  document.body.removeAttribute('style');
  vi.restoreAllMocks();
});

const NAMES = ['Intro', 'Getting Started', 'Notes'];
const CONTENTS = sections(3).map((s, i) => ({ ...s, name: NAMES[i] }));

// Document 7 with three named sections, traced; `setup` adds answers.
function page(setup = () => {}) {
  return startPage({
    app: { ...APP, trace: true },
    settings: documentSettings(),
    setup: (b) => {
      b.answer('document_contents', CONTENTS);
      b.answer('document_search', [{ id: 1, level: 1 }]);
      setup(b);
    },
  });
}

// The commands since the last clear, as [name, args], without logging.
const sent = (bridge) => bridge.commands().map((c) => [c.command, c.args]);

function anchor(href, cls = 'link') {
  const element = document.createElement('a');
  if (cls) {
    element.className = cls;
  }
  if (href !== null) {
    element.setAttribute('href', href);
  }
  element.textContent = 'link';
  document.getElementById('1').append(element);
  return element;
}

async function click(element, init = {}) {
  const event = new MouseEvent('click', { bubbles: true, cancelable: true, ...init });
  element.dispatchEvent(event);
  await flush(60);
  return event;
}

const infoBox = (title, message) => ['dialog.message', { message, title, kind: 'info' }];
const RECORD = ['document_source', { documentId: 7 }];

describe('nivra: links', () => {
  it.each([
    ['nivra:Notes%20Index.nivra?filter=tax&select=2024', { document: 'Notes Index.nivra', filter: 'tax', select: '2024' }],
    ['nivra:a.nivra', { document: 'a.nivra', filter: null, select: null }],
    ['nivra:a%3Fb.nivra?select=x+y%26z', { document: 'a?b.nivra', filter: null, select: 'x y&z' }],
    ['nivra:?filter=x', 'Invalid nivra URL: empty document'],
    ['nivra:a%ZZ', 'URI malformed'],
    ['https://h/a', 'Invalid nivra URL: missing "nivra:" prefix'],
  ])('%s', (href, expected) => {
    if (typeof expected === 'string') {
      expect(() => parseNivraLink(href)).toThrow(expected);
    } else {
      expect(parseNivraLink(href)).toEqual(expected);
    }
  });
});

describe('link clicks', () => {
  const WEB = 'https://example.org/a';
  const failed = (message) => `f <<<<   listeners.onOpenLink failed: ${message}`;
  it.each([
    [
      'a document link, answered null',
      'nivra:Notes%20Index.nivra?filter=tax&select=2024',
      false,
      [['open_document', { documentId: 7, link: { document: 'Notes Index.nivra', filter: 'tax', select: '2024' } }], RECORD],
      'Opening link...',
    ],
    [
      'a document link with Shift',
      'nivra:Notes.nivra',
      true,
      [['open_document_in_new_window', { documentId: 7, link: { document: 'Notes.nivra', filter: null, select: null } }]],
      'Done',
    ],
    [
      'a document link without document',
      'nivra:?filter=x',
      false,
      [],
      'Error opening link.',
      failed('Error: Invalid nivra URL: empty document'),
    ],
    ['a malformed escape', 'nivra:a%ZZ', false, [], 'Error opening link.', failed('URIError: URI malformed')],
    ['a blank link', '   ', false, [infoBox('Open Link', 'The link is blank.')], '3 Entries'],
    ['a missing href', null, true, [infoBox('Open Link', 'The link is blank.')], '3 Entries'],
    ['a web link', WEB, false, [['open_link', { documentId: 7, link: WEB }]], 'Opening link...'],
    ['a web link with Shift', WEB, true, [['open_link', { documentId: 7, link: WEB }]], 'Opening link...'],
    [
      'an internal link with Shift',
      '?select=Intro&filter=tax#Notes',
      true,
      [['open_current_document_in_new_window', { document: { id: 7, filter: 'tax', select: 'Intro' } }]],
      '3 Entries',
    ],
  ])('%s', async (_, href, shiftKey, commands, status, traceLine) => {
    const { bridge } = await page();
    const link = anchor(href);
    bridge.clear();
    const event = await click(link, { shiftKey });
    expect(sent(bridge)).toEqual(commands);
    expect(text('status')).toBe(status);
    expect(event.defaultPrevented).toBe(true);
    expect(document.title).toBe('Doc');
    if (traceLine) {
      expect(bridge.messages('log_trace')).toContain(traceLine);
    }
  });

  it('filters and selects by an internal link, and records it', async () => {
    const { bridge } = await page();
    const link = anchor('?select=Intro&filter=tax');
    bridge.clear();
    await click(link);
    expect(sent(bridge)).toEqual([['document_search', { id: 7, search: 'tax' }], RECORD]);
    expect(document.getElementById('search').value).toBe('tax');
    expect(text('status')).toBe('1 of 3 Entries');
    expect(document.getElementById('1').className).toBe('highlight');
  });

  it('selects the fragment\'s section and drops the filter', async () => {
    const { contentManager } = await page();
    await contentManager.filter('tax');
    await click(anchor('?#Getting%20Started'));
    expect(contentManager.view.state.toString()).toBe('id: 2, filter: [none]');
    expect(document.getElementById('search').value).toBe('');
    expect(text('status')).toBe('3 Entries');
    expect(document.getElementById('2-h').className).toBe('heading highlight');
  });

  it('selects the section of an anchor without the class "link" and opens nothing', async () => {
    const { bridge, contentManager } = await page();
    const link = anchor('https://example.org/', '');
    bridge.clear();
    const event = await click(link);
    expect(event.defaultPrevented).toBe(true);
    expect(sent(bridge)).toEqual([RECORD]);
    expect(contentManager.view.state.toString()).toBe('id: 1, filter: [none]');
  });

  it('shows the linked document that "open_document" answers, and records it', async () => {
    const { bridge, historyController } = await page((b) => {
      b.answer('open_document', documentSettings({ id: 9, name: 'Notes Index', select: 'notes' }));
    });
    bridge.clear();
    await click(anchor('nivra:Notes%20Index.nivra'));
    expect(sent(bridge).map(([name]) => name)).toEqual(['open_document', 'document_contents', 'document_source']);
    expect(document.title).toBe('Notes Index');
    expect(document.getElementById('3').className).toBe('highlight');
    expect(historyController.stack.entries.map((e) => e.documentId)).toEqual([7, 9]);
  });

  it('reports a refused "open_document"', async () => {
    const { bridge } = await page((b) => b.refuse('open_document', 'No such document'));
    await click(anchor('nivra:x.nivra'));
    expect(text('status')).toBe('Error opening link.');
    expect(bridge.messages('log_error')).toEqual([
      'Error:   ContentManager.openDocumentLink() failed.',
      'Error:   "No such document"',
    ]);
  });
});

describe('page events', () => {
  it('opens a double-clicked image by its local path', async () => {
    const { bridge } = await page();
    const image = document.createElement('img');
    image.setAttribute('src', 'asset://localhost/docs/notes/img/a%20b.png');
    document.getElementById('1').append(image);
    bridge.clear();
    image.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    document.getElementById('1').dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    await flush();
    expect(sent(bridge)).toEqual([['open_link', { documentId: 7, link: '/docs/notes/img/a%20b.png' }]]);
  });

  it('loads two dropped files with one command and shows the answer; drags alone do nothing', async () => {
    const { bridge } = await page((b) => b.answer('load_and_display_documents', documentSettings({ id: 9, name: 'A' })));
    bridge.clear();
    const paths = ['/docs/a.nivra', '/docs/b.nivra'];
    bridge.deliver('shell.drag-drop', { type: 'enter', paths, position: { x: 5, y: 5 } });
    bridge.deliver('shell.drag-drop', { type: 'over', position: { x: 5, y: 5 } });
    bridge.deliver('shell.drag-drop', { type: 'drop', paths, position: { x: 5, y: 5 } });
    bridge.deliver('shell.drag-drop', { type: 'drop', paths: [], position: { x: 5, y: 5 } });
    await flush(60);
    expect(sent(bridge)).toEqual([
      ['load_and_display_documents', { paths }],
      ['document_contents', { documentId: 9 }],
    ]);
    expect(document.title).toBe('A');
  });

  it('says so when a drop loads nothing or fails', async () => {
    const { bridge } = await page((b) => b.refuse('load_and_display_documents', 'unreadable'));
    bridge.deliver('shell.drag-drop', { type: 'drop', paths: ['/x'] });
    await flush();
    expect(text('status')).toBe('Error loading dropped documents.');
    expect(bridge.messages('log_error')[0]).toBe('Error:   ContentManager.openDroppedDocuments() failed.');
  });

  it.each([
    ['newFile', [['new_file_interactive', {}]], []],
    ['openFiles', [['open_files_interactive', {}]], []],
    ['openInEditor', [['open_document_in_editor', { documentId: 7 }]], []],
    ['showAppHelp', [['show_app_help', {}]], []],
    ['zoomTo', [], []],
    ['zoomReset', [], []],
    ['', [infoBox('Main Menu', 'The menu is blank.')], []],
    ['toString', [], ['Error:   Unknown menu item: ', 'Error:   "toString"']],
  ])('acts on the menu item %j', async (id, commands, errors) => {
    const { bridge } = await page();
    bridge.clear();
    bridge.deliver('mainMenu', id);
    await flush();
    expect(sent(bridge)).toEqual(commands);
    expect(bridge.messages('log_error')).toEqual(errors);
  });

  it('pops up the main menu from its icon', async () => {
    const { bridge } = await page();
    bridge.clear();
    await click(document.getElementById('main-menu'));
    expect(sent(bridge)[0]).toEqual(['show_main_menu', {}]);
  });

  it.each([
    [1.25, 'scale(1.25)', '80%'],
    [2, 'scale(2)', '50%'],
    [1, 'scale(1)', '100%'],
  ])('zooms the body to %d', async (scale, transform, size) => {
    const { bridge } = await page();
    bridge.deliver('setZoom', scale);
    const { style } = document.body;
    expect([style.transform, style.transformOrigin, style.width, style.height]).toEqual([transform, '0 0', size, size]);
  });

  it('leaves the zoom for a null scale', async () => {
    const { bridge } = await page();
    bridge.deliver('setZoom', null);
    expect(document.body.getAttribute('style')).toBeNull();
  });

  it.each([
    ['converted', (b) => b.answer('convert_clipboard_markdown_to_nivra', null), 'Markdown converted to nivra.', []],
    [
      'refused',
      (b) => b.refuse('convert_clipboard_markdown_to_nivra', 'Failed to read clipboard.'),
      'Failed to convert markdown to nivra.',
      ['Error:   convertClipboardMarkdownToNivra', 'Error:   "Failed to read clipboard."'],
    ],
  ])('converts the clipboard: %s', async (_, setup, status, errors) => {
    const { bridge } = await page((b) => {
      b.hold('convert_clipboard_markdown_to_nivra');
      setup(b);
    });
    const statuses = [];
    new MutationObserver(() => statuses.push(text('status'))).observe(document.getElementById('status'), {
      childList: true,
    });
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'C', ctrlKey: true, shiftKey: true }));
    await flush();
    expect(statuses).toEqual(['Converting markdown to nivra.', status]);
    expect(bridge.messages('log_error')).toEqual(errors);
  });

  it.each([
    ['n', 'onNewFile', 'new_file_interactive', 'Error creating a new file.'],
    ['o', 'onOpenFiles', 'open_files_interactive', 'Error opening files.'],
    ['N', 'onOpenNewWindow', 'open_new_window', 'Error opening new window.'],
    ['D', 'onOpenCurrentDocumentInNewWindow', 'open_current_document_in_new_window', 'Error opening new window.'],
  ])('puts a refused action of ctrl+%s into the status line', async (key, handler, command, status) => {
    const { bridge } = await page((b) => b.refuse(command, 'refused'));
    const shiftKey = key !== key.toLowerCase();
    document.dispatchEvent(new KeyboardEvent('keydown', { key, ctrlKey: true, shiftKey }));
    await flush();
    expect(text('status')).toBe(status);
    const failedLine = `f <<<<   listeners.${handler} failed: `;
    expect(bridge.messages('log_trace').filter((line) => line.startsWith(failedLine))).toHaveLength(1);
  });
});

describe('keys', () => {
  const ALL = {
    escape: { key: 'Escape' },
    f1: { key: 'F1' },
    f2: { key: 'F2' },
    f5: { key: 'F5' },
  };
  const ctrl = (key, shiftKey = false) => ({ key, ctrlKey: true, shiftKey });
  const line = (handler) => `f >>>>   listeners.${handler}`;
  // code, keydown, what runs (a trace line, a history step or the focus), the commands sent.
  const KEYS = [
    ['escape', ALL.escape, 'ContentManager.clearState()', [RECORD]],
    ['f1', ALL.f1, line('onShowHelp'), [['show_app_help', {}]]],
    ['f2', ALL.f2, line('onShowSyntaxReference'), [['show_syntax_reference', {}]]],
    ['f5', ALL.f5, 'ContentManager.refresh()', [['document_contents', { documentId: 7 }]]],
    ['ctrl+[', ctrl('['), 'back', []],
    ['ctrl+]', ctrl(']'), 'forward', []],
    ['ctrl+e', ctrl('e'), line('onOpenInEditor'), [['open_document_in_editor', { documentId: 7 }]]],
    ['ctrl+f', ctrl('f'), 'focus', []],
    ['ctrl+n', ctrl('n'), line('onNewFile'), [['new_file_interactive', {}]]],
    ['ctrl+o', ctrl('o'), line('onOpenFiles'), [['open_files_interactive', {}]]],
    ['ctrl+?', ctrl('?'), line('onShowHelp'), [['show_app_help', {}]]],
    ['ctrl+shift+c', ctrl('C', true), line('onConvertClipboardMarkdownToNivra'), [['convert_clipboard_markdown_to_nivra', {}]]],
    [
      'ctrl+shift+d',
      ctrl('D', true),
      line('onOpenCurrentDocumentInNewWindow'),
      [['open_current_document_in_new_window', { document: { id: 7, filter: null, select: null } }]],
    ],
    ['ctrl+shift+i', ctrl('I', true), line('onOpenImportMarkdown'), [['show_import_markdown', {}]]],
    ['ctrl+shift+n', ctrl('N', true), line('onOpenNewWindow'), [['open_new_window', {}]]],
    ['ctrl+shift+o', ctrl('O', true), line('onOpenDocumentFolder'), [['open_document_folder', { documentId: 7 }]]],
    ['ctrl+shift+s', ctrl('S', true), line('onLogDocumentsInternalState'), [['log_documents_internal_state', {}]]],
    ['ctrl+shift+/', ctrl('/', true), line('onShowHelp'), [['show_app_help', {}]]],
    ['alt+arrowleft', { key: 'ArrowLeft', altKey: true }, 'back', []],
    ['alt+arrowright', { key: 'ArrowRight', altKey: true }, 'forward', []],
  ];

  it.each(KEYS)('%s', async (_, init, runs, commands) => {
    const { bridge, historyController } = await page();
    const steps = { back: vi.spyOn(historyController, 'back'), forward: vi.spyOn(historyController, 'forward') };
    const field = document.getElementById('search');
    // Escape in the field clears a filter there; every other key comes to the page with the
    // focus elsewhere.
    if (init === ALL.escape) {
      field.value = 'tax';
      field.dispatchEvent(new Event('input'));
      await flush();
    } else {
      field.blur();
    }
    bridge.clear();
    const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
    (init === ALL.escape ? field : document).dispatchEvent(event);
    await flush(60);
    expect(event.defaultPrevented).toBe(true);
    expect(sent(bridge)).toEqual(commands);
    if (runs in steps) {
      expect(steps[runs]).toHaveBeenCalledTimes(1);
    } else if (runs === 'focus') {
      expect(document.activeElement).toBe(field);
    } else {
      expect(bridge.messages('log_trace')).toContain(runs);
    }
    if (init === ALL.escape) {
      expect(field.value).toBe('');
      expect(text('status')).toBe('3 Entries');
    }
  });

  it('F5 shows the document again with its filter and selection', async () => {
    const { contentManager } = await page();
    await contentManager.filter('tax');
    await contentManager.selectContent(1);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'F5', cancelable: true }));
    await flush(60);
    expect(contentManager.view.state.toString()).toBe('id: 1, filter: tax');
    expect(text('status')).toBe('1 of 3 Entries');
  });

  it('does nothing for ctrl+shift+?, and keeps its default', async () => {
    const { bridge } = await page();
    bridge.clear();
    const event = new KeyboardEvent('keydown', { key: '?', ctrlKey: true, shiftKey: true, cancelable: true });
    document.dispatchEvent(event);
    await flush();
    expect(event.defaultPrevented).toBe(false);
    expect(sent(bridge)).toEqual([]);
  });

  const codes = (listener) => [...listener.keyActionMap.keys()];
  it('maps every code with ctrl', async () => {
    const { KEY_LISTENER } = await page();
    expect(codes(KEY_LISTENER)).toEqual([...KEYS.map(([code]) => code)]);
  });

  it('maps cmd on macOS, without the alt arrows', async () => {
    window.__NIVRA_SHELL__ = { platform: 'macos', assetBase: 'asset://localhost/' };
    const { KEY_LISTENER, historyController } = await page();
    expect(codes(KEY_LISTENER)).toEqual(
      KEYS.map(([code]) => code.replace(/^ctrl\+/, 'cmd+')).filter((code) => !code.startsWith('alt+')),
    );
    const back = vi.spyOn(historyController, 'back');
    const alt = new KeyboardEvent('keydown', { key: 'ArrowLeft', altKey: true, cancelable: true });
    document.dispatchEvent(alt);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: '[', metaKey: true, cancelable: true }));
    expect(alt.defaultPrevented).toBe(false);
    expect(back).toHaveBeenCalledTimes(1);
  });
});
