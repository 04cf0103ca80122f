// A pane of elements, one per section, each followed by a line break: the nodes that assigning
// the pane's HTML in one go would build, but kept per section, so that showing the same or
// fewer sections again (typing a search, clearing it, a refresh of an unchanged file) moves
// the parsed nodes back instead of parsing the HTML of every section again.
//
// Only the HTML of sections not kept yet is parsed, all in one go. When a piece does not parse
// into exactly its one element and line break (markup left open), the pane takes the whole
// text the plain way and keeps nothing.

const LINE_BREAK = '\n';

function isLineBreak(node) {
  return node?.nodeType === Node.TEXT_NODE && node.data === LINE_BREAK;
}

export class PaneNodes {
  constructor(pane) {
    this.pane = pane;
    // key → {source, element, lineBreak, className, shown}
    this.kept = new Map();
    this.showing = 0;
  }

  // Shows one element per item, in order. `kind` tells of an item its `key`, the `source` its
  // element is built from (compared to tell a changed item; the text the answer holds, so that
  // an unchanged one compares by identity), the element's attribute `id` and its `html`.
  show(items, kind) {
    const entries = items.map((item) => this.kept.get(kind.key(item)));
    const missing = items.filter((item, i) => entries[i]?.source !== kind.source(item));
    if (missing.length > 0) {
      if (!this.parse(missing, kind)) {
        this.showPlain(items, kind);
        return;
      }
      items.forEach((item, i) => {
        entries[i] = this.kept.get(kind.key(item));
      });
    }
    this.showing += 1;
    const nodes = [];
    for (const entry of entries) {
      // One node cannot stand in two places: a key given twice gets the plain way.
      if (entry.shown === this.showing) {
        this.showPlain(items, kind);
        return;
      }
      entry.shown = this.showing;
      // Marks set on a kept element since it was parsed go, as they would with new nodes.
      if (entry.element.getAttribute('class') !== entry.className) {
        if (entry.className === null) {
          entry.element.removeAttribute('class');
        } else {
          entry.element.setAttribute('class', entry.className);
        }
      }
      nodes.push(entry.element, entry.lineBreak);
    }
    if (!this.holds(nodes)) {
      this.pane.textContent = '';
      const fragment = document.createDocumentFragment();
      for (const node of nodes) {
        fragment.appendChild(node);
      }
      this.pane.appendChild(fragment);
    }
  }

  showPlain(items, kind) {
    this.kept.clear();
    this.pane.innerHTML = items.map((item) => kind.html(item) + LINE_BREAK).join('');
  }

  holds(nodes) {
    let child = this.pane.firstChild;
    for (const node of nodes) {
      if (child !== node) {
        return false;
      }
      child = child.nextSibling;
    }
    return child === null;
  }

  // Parses the items in one go, in a detached element of the pane's kind, and keeps their
  // nodes; false when the text did not come out as one element and line break per item.
  parse(items, kind) {
    const holder = document.createElement(this.pane.localName);
    holder.innerHTML = items.map((item) => kind.html(item) + LINE_BREAK).join('');
    const children = holder.childNodes;
    if (children.length !== 2 * items.length) {
      return false;
    }
    for (let i = 0; i < items.length; i++) {
      const element = children[2 * i];
      if (element.nodeType !== Node.ELEMENT_NODE || element.getAttribute('id') !== kind.id(items[i])) {
        return false;
      }
      if (!isLineBreak(children[2 * i + 1])) {
        return false;
      }
    }
    items.forEach((item, i) => {
      const element = children[2 * i];
      this.kept.set(kind.key(item), {
        source: kind.source(item),
        element,
        lineBreak: children[2 * i + 1],
        className: element.getAttribute('class'),
      });
    });
    return true;
  }
}
