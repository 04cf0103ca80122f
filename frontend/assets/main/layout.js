// The two panes and the divider: which panes show per width class, the splitter (Split.js,
// the page's global `Split`), the footer's layout buttons and the width changes.
import { elementById, isVisible, setDisplay } from '../elements.js';

export const LayoutType = Object.freeze({ Both: 0, ContentOnly: 1, HeadingsOnly: 2 });
export const LayoutWidth = Object.freeze({ Narrow: 0, Wide: 1 });
export const WIDE_QUERY = '(min-width: 40rem)';

export class LayoutState {
  constructor(layout_type, width) {
    this.layout_type = layout_type;
    this.width = width;
  }

  isBoth() {
    return this.layout_type === LayoutType.Both;
  }

  isContent() {
    return this.layout_type === LayoutType.ContentOnly || this.isBoth();
  }

  isHeadings() {
    return this.layout_type === LayoutType.HeadingsOnly || this.isBoth();
  }

  isHeadingsOnly() {
    return this.layout_type === LayoutType.HeadingsOnly;
  }

  copy() {
    return new LayoutState(this.layout_type, this.width);
  }
}

const DEFAULT_STATES = Object.freeze({
  [LayoutWidth.Narrow]: new LayoutState(LayoutType.ContentOnly, '50%'),
  [LayoutWidth.Wide]: new LayoutState(LayoutType.Both, '30%'),
});

// Pressing the button of the shown layout goes back to the one shown before the last press.
export class LayoutCycle {
  constructor() {
    this.remembered = { [LayoutWidth.Narrow]: null, [LayoutWidth.Wide]: null };
  }

  next(current, requested, width) {
    let result = requested;
    if (requested === current) {
      result = this.remembered[width] ?? LayoutCycle.fallback(current, width);
    }
    this.remembered[LayoutWidth.Wide] = current;
    if (width === LayoutWidth.Narrow) {
      this.remembered[LayoutWidth.Narrow] = current;
    }
    return result;
  }

  static fallback(current, width) {
    if (current === LayoutType.Both) {
      return LayoutType.ContentOnly;
    }
    if (width === LayoutWidth.Narrow) {
      return current === LayoutType.ContentOnly ? LayoutType.HeadingsOnly : LayoutType.ContentOnly;
    }
    return LayoutType.Both;
  }
}

const percent = (size) => `${Math.round(size)}%`;
const sizesOf = (width) => {
  const share = parseFloat(width);
  return [share, 100 - share];
};

export class LayoutView {
  // `matchMedia` and `Split` default to the window's; tests hand in their own.
  constructor(system, { matchMedia, Split } = {}) {
    this.system = system;
    this.split = Split ?? (() => globalThis.Split);
    this.headingsContainer = elementById('headings-container');
    this.contentContainer = elementById('content-container');
    this.content = elementById('content');
    this.divider = elementById('divider');
    this.buttons = ['tool-show-headings', 'tool-show-all', 'tool-show-content'].map(elementById);
    this.states = {
      [LayoutWidth.Narrow]: DEFAULT_STATES[LayoutWidth.Narrow].copy(),
      [LayoutWidth.Wide]: DEFAULT_STATES[LayoutWidth.Wide].copy(),
    };
    this.cycle = new LayoutCycle();
    this.splitter = null;
    this.headingsEnabled = true;
    const query = (matchMedia ?? ((text) => window.matchMedia(text)))(WIDE_QUERY);
    this.width = query.matches ? LayoutWidth.Wide : LayoutWidth.Narrow;
    if (this.width === LayoutWidth.Wide && isVisible(this.headingsContainer)) {
      const headings = this.headingsContainer.getBoundingClientRect().width;
      const content = this.contentContainer.getBoundingClientRect().width;
      const share = headings + content > 0 ? (headings / (headings + content)) * 100 : 30;
      this.createSplitter([share, 100 - share]);
    }
  }

  get state() {
    return this.states[this.width];
  }

  createSplitter(sizes) {
    const gutterSize = Math.round(this.divider.getBoundingClientRect().width) || 12;
    this.splitter = this.split()(['#headings-container', '#content-container'], {
      sizes,
      minSize: 80,
      gutter: () => this.divider,
      gutterSize,
      gutterStyle: () => ({}),
      cursor: 'ew-resize',
      direction: 'horizontal',
      onDragEnd: (dragged) => {
        this.states[this.width].width = percent(dragged[0]);
      },
    });
  }

  destroySplitter() {
    if (this.splitter) {
      this.splitter.destroy(false, true);
      this.splitter = null;
    }
  }

  splitterWidth(fallback) {
    return this.splitter ? percent(this.splitter.getSizes()[0]) : fallback;
  }

  press(requested) {
    const current = this.state.layout_type;
    const next = this.cycle.next(current, requested, this.width);
    if (next !== current) {
      this.apply(new LayoutState(next, this.state.width));
    }
  }

  showAll() {
    this.press(LayoutType.Both);
  }

  showContentOnly() {
    this.press(LayoutType.ContentOnly);
  }

  showHeadingsOnly() {
    this.press(LayoutType.HeadingsOnly);
  }

  apply(next) {
    const stored = this.state;
    if (stored.isBoth() && this.splitter) {
      stored.width = this.splitterWidth(stored.width);
    }
    // A document without headings keeps its headings pane hidden whatever the layout says.
    const headings = next.isHeadings() && this.headingsEnabled;
    const content = next.isContent() || !this.headingsEnabled;
    const both = next.isBoth() && this.headingsEnabled;
    if (!both) {
      this.destroySplitter();
    }
    for (const element of [this.contentContainer, this.headingsContainer, this.divider]) {
      element.removeAttribute('style');
    }
    setDisplay(this.contentContainer, content);
    setDisplay(this.headingsContainer, headings);
    setDisplay(this.divider, both, 'flex');
    if (both) {
      this.setSplitWidth(next.width);
    }
    if (headings && !content) {
      this.headingsContainer.style.width = '100%';
    }
    this.states[this.width] = next;
  }

  setSplitWidth(width) {
    try {
      if (this.splitter) {
        this.splitter.setSizes(sizesOf(width));
      } else {
        this.createSplitter(sizesOf(width));
      }
    } catch (error) {
      this.system.error('_setSplitWidth failed.', error);
    }
  }

  changeLayoutWidth(width) {
    if (width === this.width) {
      return;
    }
    const stored = this.state;
    const headings = isVisible(this.headingsContainer);
    const content = isVisible(this.contentContainer);
    if (headings && content) {
      this.states[this.width] = new LayoutState(LayoutType.Both, this.splitterWidth(stored.width));
    } else if (headings) {
      this.states[this.width] = new LayoutState(LayoutType.HeadingsOnly, stored.width);
    } else if (content) {
      this.states[this.width] = new LayoutState(LayoutType.ContentOnly, stored.width);
    }
    this.width = width;
    this.apply(this.state);
  }

  disableHeadings() {
    this.headingsEnabled = false;
    setDisplay(this.headingsContainer, false);
    for (const button of this.buttons) {
      setDisplay(button, false);
    }
    setDisplay(this.contentContainer, true);
    this.content.style.overflowX = 'auto';
    this.content.classList.remove('clips-x');
    this.destroySplitter();
    setDisplay(this.divider, false);
  }

  enableHeadings() {
    this.headingsEnabled = true;
    setDisplay(this.headingsContainer, this.state.isHeadings());
    for (const button of this.buttons) {
      setDisplay(button, true);
    }
    this.content.style.overflowX = 'hidden';
    this.content.classList.add('clips-x');
    if (this.width === LayoutWidth.Wide && this.state.isBoth()) {
      setDisplay(this.divider, true, 'flex');
      if (!this.splitter && isVisible(this.headingsContainer)) {
        this.createSplitter(sizesOf(this.state.width));
      }
    }
  }

  isHeadingsViewOnly() {
    return isVisible(this.headingsContainer) && !isVisible(this.contentContainer);
  }
}

export class LayoutController {
  constructor(system, view) {
    this.system = system;
    this.layoutView = view.layoutView;
  }

  run(name, action) {
    this.system.trace(`LayoutController.${name}()`);
    try {
      action();
    } catch (error) {
      this.system.error(`${name} Failed`, error);
    }
  }

  showAll() {
    this.run('showAll', () => this.layoutView.showAll());
  }

  showContentOnly() {
    this.run('showContentOnly', () => this.layoutView.showContentOnly());
  }

  showHeadingsOnly() {
    this.run('showHeadingsOnly', () => this.layoutView.showHeadingsOnly());
  }

  handleWindowWidthChange(event) {
    this.run('handleWindowWidthChange', () =>
      this.layoutView.changeLayoutWidth(event.matches ? LayoutWidth.Wide : LayoutWidth.Narrow),
    );
  }

  resizeDivider() {
    this.run('resizeDivider', () => {});
  }
}
