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
