// A pane of elements, one per section, each followed by a line break: the nodes that assigning
// the pane's HTML in one go would build, but kept per section, so that showing the same or
// fewer sections again (typing a search, clearing it, a refresh of an unchanged file) moves
// the parsed nodes back instead of parsing the HTML of every section again.
//
// Up to `flatMost` items the pane holds the elements themselves and shows them at once. A
// longer list goes into blocks of `kind.block` elements: the style sheet lets the browser
// engine skip the blocks off screen as a whole, so a frame costs what the visible blocks cost
// rather than what every section costs. Only the first block is built at once; the others
// follow in short tasks, and anything that needs a later element (marking or scrolling to a
// section) builds the blocks up to it first, so the page reads as if all were there.
//
// Only the HTML of sections not kept yet is parsed, a block or a flat list in one go. When a
// piece does not parse into exactly its one element and line break (markup left open), the
// pane takes the whole text the plain way and keeps nothing.

const LINE_BREAK = '\n';
const BLOCK_CLASS = 'pane-block';
const FLAT_MOST = 512;
// A building task yields after this long, so a keystroke waits at most about this much.
const TASK_BUDGET_MS = 6;

function isLineBreak(node) {
  return node?.nodeType === Node.TEXT_NODE && node.data === LINE_BREAK;
}

// Runs `task(msLeft)` when the page is idle (after input and the frame it brings), or at the
// latest after IDLE_WAIT_MS; returns its cancellation. `msLeft` is what the idle period has
// left, undefined without one. Without idle callbacks a message port stands in, which, unlike
// a zero timeout, is not throttled when tasks follow one another.
const IDLE_WAIT_MS = 200;

function nextTask(task) {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback((deadline) => task(deadline.didTimeout ? undefined : deadline.timeRemaining()), {
      timeout: IDLE_WAIT_MS,
    });
    return () => cancelIdleCallback(handle);
  }
  if (typeof MessageChannel !== 'function') {
    const timer = setTimeout(task, 0);
    return () => clearTimeout(timer);
  }
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    task();
  };
  channel.port2.postMessage(null);
  return () => channel.port1.close();
}

function sameList(a, b) {
  if (a.length !== b.length) {
    return false;
  }
  for (let i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) {
      return false;
    }
  }
  return true;
}

export class PaneNodes {
  // `schedule(task)` runs a building task later and returns its cancellation (as `nextTask`);
  // tests hand in their own, and a smaller `flatMost`.
  constructor(pane, { schedule = nextTask, flatMost = FLAT_MOST, budgetMs = TASK_BUDGET_MS } = {}) {
    this.pane = pane;
    this.schedule = schedule;
    this.flatMost = flatMost;
    this.budgetMs = budgetMs;
    // key → {source, element, lineBreak, className, shown}; element null until parsed
    this.kept = new Map();
    this.owners = new WeakMap();
    this.showing = 0;
    // The blocked display shown or being built: {items, kind, entries, blocks, next, cancel}.
    this.run = null;
    // Marks set on shown elements since, so that a redraw takes them off without reading the
    // class of every element.
    this.touched = new Set();
    this.classChanges = new MutationObserver((records) => this.note(records));
    this.classChanges.observe(pane, { attributes: true, attributeFilter: ['class'], subtree: true });
  }

  note(records) {
    for (const record of records) {
      this.touched.add(record.target);
    }
  }

  // Marks set on a kept element since it was parsed go, as they would with new nodes.
  restoreClasses() {
    this.note(this.classChanges.takeRecords());
    for (const element of this.touched) {
      const entry = this.owners.get(element);
      if (entry?.element !== element || element.getAttribute('class') === entry.className) {
        continue;
      }
      if (entry.className === null) {
        element.removeAttribute('class');
      } else {
        element.setAttribute('class', entry.className);
      }
    }
    this.touched.clear();
    this.classChanges.takeRecords();
  }

  // Shows one element per item, in order; items are not changed once shown. `kind` tells of an
  // item its `key`, the `source` its element is built from (compared to tell a changed item;
  // the text the answer holds, so that an unchanged one compares by identity), the element's
  // attribute `id`, its `html` and the `block` size of long lists.
  show(items, kind) {
    this.restoreClasses();
    if (items.length > this.flatMost) {
      this.showBlocked(items, kind);
      return;
    }
    this.stop();
    const entries = items.map((item) => this.kept.get(kind.key(item)));
    const missing = items.filter((item, i) => !entries[i]?.element || entries[i].source !== kind.source(item));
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
      nodes.push(entry.element, entry.lineBreak);
    }
    if (!this.holds(nodes)) {
      this.pane.textContent = '';
      this.pane.appendChild(fragmentOf(nodes));
    }
  }

  // HTML of the page's own (a notice in place of the sections).
  showHtml(html) {
    this.stop();
    this.pane.innerHTML = html;
  }

  showPlain(items, kind) {
    this.stop();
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

  // ------------------------------------------------------------------------------------------
  // Long lists in blocks

  showBlocked(items, kind) {
    // The very items of the list shown or being built (a search that matches what shows): no
    // other list came in between, so their entries are those of the run.
    if (this.run?.kind === kind && sameList(this.run.items, items) && this.holdsBlocks(this.run)) {
      return;
    }
    this.showing += 1;
    const entries = new Array(items.length);
    for (let i = 0; i < items.length; i++) {
      const item = items[i];
      const key = kind.key(item);
      const source = kind.source(item);
      let entry = this.kept.get(key);
      if (entry === undefined || entry.source !== source) {
        entry = { source, element: null, lineBreak: null, className: null, shown: 0 };
        this.kept.set(key, entry);
      }
      if (entry.shown === this.showing) {
        this.showPlain(items, kind);
        return;
      }
      entry.shown = this.showing;
      entries[i] = entry;
    }
    // The same list again, shown or still being built: it stays as it is.
    if (this.run && this.run.kind === kind && sameList(this.run.entries, entries) && this.holdsBlocks(this.run)) {
      return;
    }
    this.stop();
    this.pane.textContent = '';
    const run = { items, kind, entries, blocks: [], next: 0, cancel: null };
    this.run = run;
    if (this.build(run, kind.block)) {
      this.continueLater(run);
    }
  }

  holdsBlocks(run) {
    let child = this.pane.firstChild;
    for (const block of run.blocks) {
      if (child !== block) {
        return false;
      }
      child = child.nextSibling;
    }
    return child === null;
  }

  // The pane is still on the page and ends with the run's last block: nobody else wrote into
  // it since.
  isAttached(run) {
    return this.run === run && this.pane.isConnected && this.pane.lastChild === (run.blocks.at(-1) ?? null);
  }

  // Builds the blocks holding the items before `end`; false when the run ended (done, or the
  // plain way took over).
  build(run, end) {
    const { entries, kind } = run;
    while (run.next < Math.min(end, entries.length)) {
      const first = run.next;
      const last = Math.min(first + kind.block, entries.length);
      if (!this.parseBlock(run, first, last)) {
        this.showPlain(run.items, kind);
        return false;
      }
      const block = document.createElement('div');
      block.className = BLOCK_CLASS;
      for (let i = first; i < last; i++) {
        block.appendChild(entries[i].element);
        block.appendChild(entries[i].lineBreak);
      }
      this.pane.appendChild(block);
      run.blocks.push(block);
      run.next = last;
    }
    if (run.next < entries.length) {
      return true;
    }
    run.cancel = null;
    return false;
  }

  parseBlock(run, first, last) {
    const missing = [];
    for (let i = first; i < last; i++) {
      if (run.entries[i].element === null) {
        missing.push(run.items[i]);
      }
    }
    return missing.length === 0 || this.parse(missing, run.kind);
  }

  continueLater(run) {
    run.cancel = this.schedule((msLeft) => {
      if (!this.isAttached(run)) {
        return;
      }
      // At least one block per task, so the list comes in whatever the idle periods.
      const budget = Math.min(this.budgetMs, msLeft ?? this.budgetMs);
      const started = performance.now();
      do {
        if (!this.build(run, run.next + run.kind.block)) {
          return;
        }
      } while (performance.now() - started < budget);
      this.continueLater(run);
    });
  }

  // Builds at once the blocks up to the item of `key`, so that it can be found and scrolled to.
  finishThrough(key) {
    const run = this.run;
    if (!run || run.next >= run.entries.length || !this.isAttached(run)) {
      return;
    }
    const entry = this.kept.get(key);
    const index = entry === undefined ? -1 : run.entries.indexOf(entry, run.next);
    if (index < 0) {
      return;
    }
    if (run.cancel) {
      run.cancel();
    }
    if (this.build(run, index + 1)) {
      this.continueLater(run);
    }
  }

  stop() {
    if (this.run?.cancel) {
      this.run.cancel();
    }
    this.run = null;
  }

  // ------------------------------------------------------------------------------------------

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
    const nodes = [...children];
    items.forEach((item, i) => {
      const key = kind.key(item);
      const element = nodes[2 * i];
      const entry = this.kept.get(key);
      const kept = {
        source: kind.source(item),
        element,
        lineBreak: nodes[2 * i + 1],
        className: element.getAttribute('class'),
        shown: entry?.source === kind.source(item) ? entry.shown : 0,
      };
      // A placeholder already in a list being shown gets its nodes in place.
      if (entry !== undefined && entry.element === null && entry.source === kept.source) {
        Object.assign(entry, kept);
        this.owners.set(element, entry);
      } else {
        this.kept.set(key, kept);
        this.owners.set(element, kept);
      }
    });
    return true;
  }
}

function fragmentOf(nodes) {
  const fragment = document.createDocumentFragment();
  for (const node of nodes) {
    fragment.appendChild(node);
  }
  return fragment;
}
