import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as elements from '../../assets/elements.js';
import { imagePath } from '../../assets/elements_shell.js';
import { MockBridge, flush } from '../support/mock_bridge.js';

const { KeyListener, asset_url } = elements;

function key(init) {
  return new KeyboardEvent('keydown', { cancelable: true, ...init });
}

describe('KeyListener', () => {
  const listener = new KeyListener(new Map());
  it.each([
    ['Ctrl+Shift+C', { key: 'C', ctrlKey: true, shiftKey: true }, 'ctrl+shift+c'],
    ['Ctrl+Shift+?', { key: '?', ctrlKey: true, shiftKey: true }, 'ctrl+shift+?'],
    ['Alt+ArrowLeft', { key: 'ArrowLeft', altKey: true }, 'alt+arrowleft'],
    ['all modifiers in order', { key: 'x', shiftKey: true, ctrlKey: true, metaKey: true, altKey: true }, 'alt+cmd+ctrl+shift+x'],
    ['no key', { key: '' }, null],
  ])('%s', (_, init, code) => {
    expect(listener.toKeyCode(key(init))).toBe(code);
  });

  it('prevents the default of mapped keys only and runs their action', () => {
    const action = vi.fn();
    const keys = new KeyListener(new Map([['f5', action]]));
    const mapped = key({ key: 'F5' });
    const unmapped = key({ key: 'a' });
    keys.handleKeyDown(mapped);
    keys.handleKeyDown(unmapped);
    expect(action).toHaveBeenCalledTimes(1);
    expect(mapped.defaultPrevented).toBe(true);
    expect(unmapped.defaultPrevented).toBe(false);
  });
});

describe('elements helpers', () => {
  beforeEach(() => {
    document.body.innerHTML =
      '<input id="field" value="   "><div id="box" style="display: inline"></div><p id="para"></p>';
  });

  it('reads input text', () => {
    expect(elements.inputTextOrUndefined('field')).toBeUndefined();
    expect(elements.inputText('field')).toBe('');
    expect(elements.inputText('missing')).toBe('');
  });

  it('leaves an element already in the wanted state unchanged', () => {
    const box = document.getElementById('box');
    // jsdom renders nothing, so every element counts as hidden.
    elements.setVisible(box, false);
    expect(box.style.display).toBe('inline');
    elements.setVisible(box, true, 'flex');
    expect(box.style.display).toBe('flex');
  });

  it('answers false for hasClass on a value without classes and says so', () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    expect(elements.hasClass(42, 'x')).toBe(false);
    expect(log.mock.calls[0][0]).toMatch(/^hasClass: failed to check for class x, error: /);
    log.mockRestore();
  });

  it('sets values and texts, null as empty', () => {
    document.getElementById('field').value = 'old';
    elements.setValueById('field', null);
    expect(document.getElementById('field').value).toBe('');
    elements.setValueById('para', 'hello');
    expect(document.getElementById('para').innerText).toBe('hello');
  });

  it.each([
    ['isBlank', elements.isBlank, [null, '  ', 'a'], [true, true, false]],
    ['isNotNullOrEmpty', elements.isNotNullOrEmpty, [undefined, '', null, 'a'], [true, false, false, true]],
    ['containsText', (t) => elements.containsText(t, 'b'), [undefined, 'abc', 'x'], [false, true, false]],
    ['trimText', elements.trimText, [null, '', ' a '], [null, '', 'a']],
    ['stripPrefix', (t) => elements.stripPrefix(t, 'ab'), ['abc', 'xab'], ['c', 'xab']],
    ['isQueryLink', elements.isQueryLink, ['?x', 'x?'], [true, false]],
  ])('%s', (_, test, inputs, expected) => {
    expect(inputs.map(test)).toEqual(expected);
  });
});

describe('asset addresses', () => {
  it.each([
    ['/docs/a b.png', 'asset://localhost/docs/a%20b.png'],
    ['', 'asset://localhost/'],
  ])('asset_url(%j)', (path, url) => {
    expect(asset_url(path)).toBe(url);
  });

  it.each([
    ['asset://localhost/docs/a%20b.png', '/docs/a%20b.png'],
    ['https://h/x.png', 'https://h/x.png'],
    ['', null],
    [null, null],
  ])('imagePath(%j)', (src, path) => {
    const image = document.createElement('img');
    if (src !== null) {
      image.setAttribute('src', src);
    }
    expect(imagePath(image)).toBe(path);
  });
});

describe('shell interface', () => {
  it('posts the envelope and resolves or rejects with its value', async () => {
    const bridge = new MockBridge(elements).answer('a', { x: 1 }).refuse('b', { reason: 'no' });
    await expect(elements.invoke('a', { k: 2 })).resolves.toEqual({ x: 1 });
    await expect(elements.invoke('b')).rejects.toEqual({ reason: 'no' });
    expect(bridge.calls).toEqual([
      { command: 'a', args: { k: 2 } },
      { command: 'b', args: {} },
    ]);
  });

  it('registers an event once with the shell and delivers it with its payload', async () => {
    const bridge = new MockBridge(elements);
    const seen = [];
    const stop = await elements.listen('documentRefresh', (event) => seen.push(event));
    await elements.listen('documentRefresh', () => {});
    window.__nivraDispatch('documentRefresh', 7);
    await stop();
    await flush();
    expect(seen).toEqual([{ event: 'documentRefresh', payload: 7 }]);
    expect(bridge.calls.map((call) => call.command)).toEqual(['event.listen']);
  });
});
