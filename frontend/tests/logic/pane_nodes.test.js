import { beforeEach, describe, expect, it } from 'vitest';
import { PaneNodes } from '../../assets/main/pane_nodes.js';

// Items are [key, text]; each becomes <p id="p<key>">text</p>.
const KIND = {
  key: ([key]) => key,
  id: ([key]) => `p${key}`,
  source: ([, text]) => text,
  html: ([key, text]) => `<p id="p${key}">${text}</p>`,
};
// The pane's HTML after assigning the items' HTML whole, as the pane did before it kept nodes.
function plainHtml(items) {
  const reference = document.createElement('div');
  reference.innerHTML = items.map((item) => `${KIND.html(item)}\n`).join('');
  return reference.innerHTML;
}

let pane;
let nodes;
beforeEach(() => {
  document.body.innerHTML = '<div id="pane"></div>';
  pane = document.getElementById('pane');
  nodes = new PaneNodes(pane);
});

describe('PaneNodes', () => {
  // Each row shows the first list, then the second: the pane must read as if the second list's
  // HTML had been assigned whole.
  it.each([
    ['the same items again', [[1, 'a'], [2, 'b']], [[1, 'a'], [2, 'b']]],
    ['fewer items', [[1, 'a'], [2, 'b'], [3, 'c']], [[1, 'a'], [3, 'c']]],
    ['another order', [[1, 'a'], [2, 'b']], [[2, 'b'], [1, 'a']]],
    ['a changed and a new item', [[1, 'a'], [2, 'b']], [[1, 'A'], [2, 'b'], [3, 'c']]],
    ['nothing', [[1, 'a']], []],
    ['markup left open: the plain way', [[1, 'a']], [[1, 'a'], [2, '<b>open'], [3, 'c']]],
    ['a key given twice: the plain way', [[1, 'a']], [[1, 'a'], [1, 'a']]],
  ])('%s', (_, first, second) => {
    nodes.show(first, KIND);
    nodes.show(second, KIND);
    expect(pane.innerHTML).toBe(plainHtml(second));
  });

  it('moves the kept nodes back instead of parsing them again, without the marks set since', () => {
    nodes.show([[1, 'a'], [2, 'b']], KIND);
    const kept = document.getElementById('p2');
    kept.classList.add('highlight');
    nodes.show([[1, 'a']], KIND);
    nodes.show([[1, 'a'], [2, 'b']], KIND);
    expect(document.getElementById('p2')).toBe(kept);
    expect(pane.innerHTML).toBe(plainHtml([[1, 'a'], [2, 'b']]));
  });

  it('shows kept nodes after the pane was assigned other HTML', () => {
    nodes.show([[1, 'a']], KIND);
    pane.innerHTML = '<section>none</section>';
    nodes.show([[1, 'a']], KIND);
    expect(pane.innerHTML).toBe(plainHtml([[1, 'a']]));
  });
});

// Long lists: more than 3 items go into blocks of 2, built one block at once and the others in
// tasks that the test runs.
describe('PaneNodes with blocks', () => {
  const BLOCKED = { ...KIND, block: 2 };
  let tasks;
  const runTasks = () => {
    while (tasks.length > 0) {
      tasks.shift()();
    }
  };
  const listOf = (count, text = (key) => `t${key}`) => Array.from({ length: count }, (_, i) => [i + 1, text(i + 1)]);
  // The items' elements in the pane, blocks looked through, as the plain HTML would give them.
  const shownHtml = () => [...pane.querySelectorAll(':scope > .pane-block')].map((block) => block.innerHTML).join('');

  beforeEach(() => {
    tasks = [];
    const schedule = (task) => {
      tasks.push(task);
      return () => tasks.splice(tasks.indexOf(task), 1);
    };
    nodes = new PaneNodes(pane, { schedule, flatMost: 3 });
  });

  it('shows the first block at once and the rest in later tasks, reading as the plain HTML', () => {
    const items = listOf(5);
    nodes.show(items, BLOCKED);
    expect(pane.children).toHaveLength(1);
    expect(shownHtml()).toBe(plainHtml(items.slice(0, 2)));
    runTasks();
    expect([...pane.children].map((block) => block.children.length)).toEqual([2, 2, 1]);
    expect(shownHtml()).toBe(plainHtml(items));
  });

  it.each([
    ['the same list again', listOf(5), listOf(5)],
    ['fewer items', listOf(6), listOf(6).filter(([key]) => key % 2 === 0)],
    ['a changed and a new item', listOf(5), [...listOf(5, (key) => (key === 2 ? 'changed' : `t${key}`)), [6, 'new']]],
    ['a short list after a long one', listOf(5), listOf(2)],
    ['a long list after a short one', listOf(2), listOf(5)],
  ])('%s', (_, first, second) => {
    nodes.show(first, BLOCKED);
    runTasks();
    nodes.show(second, BLOCKED);
    runTasks();
    expect(second.length > 3 ? shownHtml() : pane.innerHTML).toBe(plainHtml(second));
  });

  it('keeps building a list being built when the same items come again', () => {
    const items = listOf(7);
    nodes.show(items, BLOCKED);
    const first = pane.firstChild;
    nodes.show(items, BLOCKED);
    nodes.show([...items], BLOCKED);
    expect(pane.firstChild).toBe(first);
    expect(tasks).toHaveLength(1);
    runTasks();
    expect(shownHtml()).toBe(plainHtml(items));
  });

  it('builds at once the blocks up to an item asked for, and the rest later', () => {
    const items = listOf(9);
    nodes.show(items, BLOCKED);
    nodes.finishThrough(5);
    expect(document.getElementById('p5')).not.toBeNull();
    expect(document.getElementById('p7')).toBeNull();
    expect(shownHtml()).toBe(plainHtml(items.slice(0, 6)));
    nodes.finishThrough(42);
    runTasks();
    expect(shownHtml()).toBe(plainHtml(items));
  });

  it('drops the rest of a list when other HTML or another list comes', () => {
    nodes.show(listOf(7), BLOCKED);
    nodes.showHtml('<section>none</section>');
    runTasks();
    expect(pane.innerHTML).toBe('<section>none</section>');
    nodes.show(listOf(7), BLOCKED);
    pane.innerHTML = '<section>other</section>';
    runTasks();
    expect(pane.innerHTML).toBe('<section>other</section>');
    nodes.show(listOf(7), BLOCKED);
    nodes.show(listOf(7).reverse(), BLOCKED);
    runTasks();
    expect(shownHtml()).toBe(plainHtml(listOf(7).reverse()));
  });

  it('takes off the marks set since, on items shown again and on items still to come', async () => {
    const items = listOf(5);
    nodes.show(items, BLOCKED);
    runTasks();
    document.getElementById('p1').classList.add('highlight');
    document.getElementById('p5').classList.add('highlight');
    // The observer reports the first mark before the redraw; the second is taken at the redraw.
    await Promise.resolve();
    nodes.show(items.slice(0, 4), BLOCKED);
    nodes.show(items, BLOCKED);
    runTasks();
    expect(shownHtml()).toBe(plainHtml(items));
  });

  it.each([
    ['markup left open', [...listOf(4), [5, '<b>open']]],
    ['a key given twice', [...listOf(4), [1, 't1']]],
  ])('%s: the plain way, once the piece is reached', (_, items) => {
    nodes.show(items, BLOCKED);
    runTasks();
    expect(pane.innerHTML).toBe(plainHtml(items));
  });
});
