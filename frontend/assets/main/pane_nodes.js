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
    // key → {html, element, lineBreak, className, shown}
    this.kept = new Map();
    this.showing = 0;
  }

  // pieces: [{key, id, html}] in order; `html` is one element with the attribute id `id`.
  show(pieces) {
    const missing = pieces.filter((piece) => this.kept.get(piece.key)?.html !== piece.html);
    if (missing.length > 0 && !this.parse(missing)) {
      this.showPlain(pieces);
      return;
    }
    this.showing += 1;
    const nodes = [];
    for (const piece of pieces) {
      const entry = this.kept.get(piece.key);
      // One node cannot stand in two places: a key given twice gets the plain way.
      if (entry.shown === this.showing) {
        this.showPlain(pieces);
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

  showPlain(pieces) {
    this.kept.clear();
    this.pane.innerHTML = pieces.map((piece) => piece.html + LINE_BREAK).join('');
  }

  holds(nodes) {
    const children = this.pane.childNodes;
    if (children.length !== nodes.length) {
      return false;
    }
    for (let i = 0; i < nodes.length; i++) {
      if (children[i] !== nodes[i]) {
        return false;
      }
    }
    return true;
  }

  // Parses the pieces in one go, in a detached element of the pane's kind, and keeps their
  // nodes; false when the text did not come out as one element and line break per piece.
  parse(pieces) {
    const holder = document.createElement(this.pane.localName);
    holder.innerHTML = pieces.map((piece) => piece.html + LINE_BREAK).join('');
    const children = holder.childNodes;
    if (children.length !== 2 * pieces.length) {
      return false;
    }
    for (let i = 0; i < pieces.length; i++) {
      const element = children[2 * i];
      if (element.nodeType !== Node.ELEMENT_NODE || element.getAttribute('id') !== pieces[i].id) {
        return false;
      }
      if (!isLineBreak(children[2 * i + 1])) {
        return false;
      }
    }
    pieces.forEach((piece, i) => {
      const element = children[2 * i];
      this.kept.set(piece.key, {
        html: piece.html,
        element,
        lineBreak: children[2 * i + 1],
        className: element.getAttribute('class'),
      });
    });
    return true;
  }
}
