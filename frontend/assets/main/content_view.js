// The content and headings panes: the sections, their headings, the marks of the selection
// and the two fixed blocks (no matches, page error).
import { elementById, isBlank, scrollFirstChildIntoView, sleep } from '../elements.js';
import { PaneNodes } from './pane_nodes.js';
import { ScrollKeeper } from './scroll_keeper.js';
import { ViewState } from './view_state.js';

const HIGHLIGHT = 'highlight';

export const NOT_FOUND_BLOCK =
  '<section>\n<div class="card-body"><div class="alert alert-success" role="alert">' +
  '[ no matches found ]</div></div><div class="indent-2"></div></section>';

export const LOAD_ERROR_BLOCK =
  '<section>\n<div class="card-body"><div class="alert alert-success" role="alert">' +
  'Well 💩. Page error!</div></div><div class="indent-2">\n\nPlease let us know!\n\n' +
  "Is there an error?\nIt is not you it, it's us!\n\n" +
  "Send us the details so we can fix it. We'd greatly appreciate it!\n\n</div></section>";

export function escapeHtml(text) {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&#39;');
}

const headingId = (id) => `${id}-h`;

// How the panes build and compare a section's element and its heading.
const SECTION = {
  key: (section) => section.id,
  id: (section) => String(section.id),
  source: (section) => section.content,
  html: (section) => `<section id="${section.id}">${section.content}</section>`,
  block: 64,
};

const HEADING = {
  key: (section) => section.id,
  id: (section) => headingId(section.id),
  source: (section) => `${section.level} ${section.name}`,
  html: (section) => {
    const tag = `h${section.level}`;
    return `<${tag} id="${headingId(section.id)}" class="heading">${escapeHtml(section.name)}</${tag}>`;
  },
  block: 256,
};

export class ContentView {
  constructor() {
    this.content = elementById('content');
    this.headings = elementById('headings');
    this.contentNodes = new PaneNodes(this.content);
    this.headingNodes = new PaneNodes(this.headings);
    this.state = new ViewState();
    // The sections above a selection far down are skipped until they render, so a scroll to it
    // is held in place while their heights settle.
    this.scroller = new ScrollKeeper();
  }

  // Section HTML goes in as the back end rendered it. The panes keep each section's nodes, so
  // a redraw of sections shown before (a search, its clearing, a refresh) parses nothing again.
  display(sections) {
    this.contentNodes.show(sections, SECTION);
    this.headingNodes.show(
      sections.filter((section) => !isBlank(section.name)),
      HEADING,
    );
  }

  displayNotFound() {
    this.contentNodes.showHtml(NOT_FOUND_BLOCK);
    this.headingNodes.showHtml('');
  }

  showLoadError() {
    this.contentNodes.showHtml(LOAD_ERROR_BLOCK);
  }

  // A long list is still being built after its first block: the section's and its heading's
  // elements are there from here on.
  finishThrough(id) {
    this.contentNodes.finishThrough(id);
    this.headingNodes.finishThrough(id);
  }

  mark(id) {
    this.finishThrough(id);
    elementById(String(id))?.classList.add(HIGHLIGHT);
    elementById(headingId(id))?.classList.add(HIGHLIGHT);
  }

  unmark(id) {
    elementById(String(id))?.classList.remove(HIGHLIGHT);
    elementById(headingId(id))?.classList.remove(HIGHLIGHT);
  }

  reset() {
    if (this.state.hasId()) {
      this.unmark(this.state.selectedId);
    }
  }

  select(id) {
    if (!this.state.isSameId(id)) {
      this.reset();
    }
    this.mark(id);
  }

  moveTo(id) {
    this.select(id);
    this.scroller.scrollTo(elementById(String(id)), elementById(headingId(id)));
  }

  moveToContent(id) {
    this.select(id);
    this.scroller.scrollTo(elementById(String(id)));
  }

  moveToHeading(id) {
    this.select(id);
    this.scroller.scrollTo(elementById(headingId(id)));
  }

  moveToTop() {
    this.reset();
    this.scroller.stop();
    scrollFirstChildIntoView(this.content);
    scrollFirstChildIntoView(this.headings);
  }

  async flashHeading(id) {
    this.reset();
    this.headingNodes.finishThrough(id);
    const heading = elementById(headingId(id));
    heading?.classList.add(HIGHLIGHT);
    await sleep(80);
    heading?.classList.remove(HIGHLIGHT);
    await sleep(80);
    this.mark(id);
    await sleep(80);
    heading?.classList.remove(HIGHLIGHT);
    await sleep(1);
  }
}
