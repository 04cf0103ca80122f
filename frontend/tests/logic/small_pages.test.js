import { afterEach, describe, expect, it, vi } from 'vitest';
import { ABOUT, field, pressKey, startSmallPage, submitForm, typeInto } from '../support/small_page.js';

const CLOSE = { command: 'window.close', args: {} };

afterEach(() => {
  vi.restoreAllMocks();
  delete document.elementFromPoint;
});

describe('about page', () => {
  it.each([
    ['beta', ''],
    ['dev', '|  dev'],
  ])('with the profile %j shows the identity and the profile %j', async (profile, shown) => {
    const { bridge } = await startSmallPage('about', { constants: { ...ABOUT, APP_PROFILE: profile } });
    // jsdom has no innerText of its own; the page writes the span texts through it.
    const texts = ['app-name', 'version', 'build-number', 'build-date', 'profile'].map(
      (id) => field(id).innerText,
    );
    expect(texts).toEqual(['Nivra (Beta)', '1.0.0-89 Beta', '89', '2026-08-09', shown]);
    expect(document.title).toBe('About');
    expect(bridge.calls).toEqual([]);
  });
});

describe('escape on every page', () => {
  it.each([
    ['about', 'app-name'],
    ['settings', 'documents'],
    ['feedback', 'message'],
    ['import', 'content'],
  ])('%s: Escape in %s closes the window and sends nothing else', async (page, id) => {
    const { bridge } = await startSmallPage(page, {
      constants: { ...ABOUT, DOCUMENTS_DIRECTORY: '/home/ann/Nivra', EDITOR: 'code' },
    });
    const before = page === 'about' ? null : field(id).value;
    const event = await pressKey(field(id), 'Escape');
    expect(event.defaultPrevented).toBe(true);
    expect(bridge.calls).toEqual([CLOSE]);
    if (before !== null) {
      expect(field(id).value).toBe(before);
    }
  });
});

describe('settings page', () => {
  const start = (constants, setup) =>
    startSmallPage('settings', {
      constants: { DOCUMENTS_DIRECTORY: '/home/ann/Nivra', EDITOR: null, ...constants },
      setup,
    });

  it('shows no editor as an empty field with its placeholder and leaves "editor" out', async () => {
    const { bridge } = await start({});
    expect(field('documents').value).toBe('/home/ann/Nivra');
    expect(field('editor').value).toBe('');
    expect(field('editor').placeholder).toBe('vim, code, etc.');
    expect(document.title).toBe('Nivra');
    await submitForm();
    expect(JSON.stringify(bridge.calls)).toBe(
      JSON.stringify([
        { command: 'save_user_settings', args: { settings: { documents_directory: '/home/ann/Nivra' } } },
        CLOSE,
      ]),
    );
  });

  it.each([
    ['a directory of blanks and an editor', '   ', ' code ', { documents_directory: '', editor: 'code' }],
    ['both trimmed', ' /srv/notes ', '  ', { documents_directory: '/srv/notes' }],
  ])('sends %s', async (_, documents, editor, settings) => {
    const { bridge } = await start({ EDITOR: 'vim' });
    typeInto('documents', documents);
    typeInto('editor', editor);
    await submitForm();
    expect(JSON.stringify(bridge.commands())).toBe(
      JSON.stringify([{ command: 'save_user_settings', args: { settings } }, CLOSE]),
    );
  });

  it('ignores a rejected save: the window stays open with its fields', async () => {
    const { bridge, script } = await start({ EDITOR: 'vim' }, (b) => b.refuse('save_user_settings', 'bad shape'));
    typeInto('documents', '/new');
    await expect(script.submit(new Event('submit', { cancelable: true }))).rejects.toBe('bad shape');
    expect(bridge.calls.map((call) => call.command)).toEqual(['save_user_settings']);
    expect([field('documents').value, field('editor').value]).toEqual(['/new', 'vim']);
  });

  it('closes on "Close" without saving', async () => {
    const { bridge } = await start({});
    field('button-close').click();
    await Promise.resolve();
    expect(bridge.calls).toEqual([CLOSE]);
  });

  describe('drops', () => {
    // The page asks for the element 32 pixels (the title bar) above the reported position.
    const dropAt = (elements, id, type, paths) => {
      const asked = [];
      document.elementFromPoint = (x, y) => {
        asked.push([x, y]);
        return id === null ? null : field(id);
      };
      elements.dispatch('shell.drag-drop', { type, paths, position: { x: 40, y: 52 } });
      return asked;
    };

    it.each([
      ['a folder on the directory', 'documents', 'drop', ['/srv/notes'], ['/srv/notes', 'vim']],
      ['two files on the editor', 'editor', 'drop', ['/usr/bin/code', '/usr/bin/vi'], ['/home/ann/Nivra', '/usr/bin/code']],
      ['a file on a label', null, 'drop', ['/x'], ['/home/ann/Nivra', 'vim']],
      ['an enter on the editor', 'editor', 'enter', ['/x'], ['/home/ann/Nivra', 'vim']],
      ['an over on the editor', 'editor', 'over', undefined, ['/home/ann/Nivra', 'vim']],
    ])('%s', async (_, id, type, paths, values) => {
      const { elements, bridge } = await start({ EDITOR: 'vim' });
      const asked = dropAt(elements, id, type, paths);
      expect([field('documents').value, field('editor').value]).toEqual(values);
      expect(asked).toEqual(type === 'drop' ? [[40, 20]] : []);
      expect(bridge.calls).toEqual([]);
    });

    it('ignores a leave', async () => {
      const { elements } = await start({ EDITOR: 'vim' });
      elements.dispatch('shell.drag-drop', { type: 'leave' });
      expect([field('documents').value, field('editor').value]).toEqual(['/home/ann/Nivra', 'vim']);
    });
  });
});

describe('feedback page', () => {
  it('sends the trimmed fields and closes when the back end takes them', async () => {
    const { bridge } = await startSmallPage('feedback');
    typeInto('email', ' ann@example.com ');
    typeInto('subject', '');
    typeInto('message', '  Hello\nthere  ');
    await submitForm();
    expect(bridge.calls).toEqual([
      {
        command: 'send_feedback',
        args: { submitFeedback: { email: 'ann@example.com', subject: '', message: 'Hello\nthere' } },
      },
      CLOSE,
    ]);
  });

  it('keeps the window and the fields when the back end rejects, and says so on the console', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const refusal = 'Send Error: Validation error: Failed Validation: email: Not a valid email address., feedback: Must not be blank.';
    const { bridge } = await startSmallPage('feedback', { setup: (b) => b.refuse('send_feedback', refusal) });
    typeInto('subject', '   ');
    await submitForm();
    expect(bridge.calls).toEqual([
      { command: 'send_feedback', args: { submitFeedback: { email: '', subject: '', message: '' } } },
    ]);
    expect(error.mock.calls).toEqual([['Feedback: Send error:'], [refusal]]);
    expect(field('subject').value).toBe('   ');
    expect([field('message').rows, field('message').maxLength]).toEqual([6, 65536]);
  });
});

describe('import page', () => {
  it('sends white space as the empty text and closes when the document is made', async () => {
    const { bridge } = await startSmallPage('import');
    expect(document.title).toBe('Import from AI');
    expect([field('content').autofocus, field('content').placeholder, field('content').maxLength]).toEqual([
      true,
      'Paste here.',
      524288,
    ]);
    typeInto('content', ' \n\t ');
    await submitForm();
    expect(bridge.calls).toEqual([{ command: 'import_markdown', args: { content: '' } }, CLOSE]);
  });

  it('keeps the window and the text when the save is cancelled', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const refusal = { kind: 'Cancelled' };
    const { bridge } = await startSmallPage('import', { setup: (b) => b.refuse('import_markdown', refusal) });
    typeInto('content', '# Title\n');
    await submitForm();
    expect(bridge.calls).toEqual([{ command: 'import_markdown', args: { content: '# Title' } }]);
    expect(error.mock.calls).toEqual([['Import: Save error:'], [refusal]]);
    expect(field('content').value).toBe('# Title\n');
  });
});
