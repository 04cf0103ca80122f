// The page's five views and the window's current view state.
import { ContentView } from './content_view.js';
import { LayoutView } from './layout.js';
import { SearchView } from './search_view.js';
import { StatusView } from './status_view.js';
import { ViewState } from './view_state.js';
import { WindowView } from './window_view.js';

export class View {
  constructor({ contentView, layoutView, searchView, statusView, windowView }) {
    this.contentView = contentView;
    this.layoutView = layoutView;
    this.searchView = searchView;
    this.statusView = statusView;
    this.windowView = windowView;
    this.current = new ViewState();
  }

  get state() {
    return this.current.clone();
  }

  set state(state) {
    this.current = state.clone();
    this.contentView.state = state.clone();
  }

  displayExactly(state, sections, total) {
    if (state.hasFilter()) {
      this.searchView.set(state.filter);
    } else {
      this.searchView.clear();
    }
    if (state.hasFilter() && sections.length === 0) {
      this.contentView.displayNotFound();
    } else {
      this.contentView.display(sections);
    }
    if (state.hasId()) {
      this.contentView.moveTo(state.selectedId);
    } else {
      this.contentView.moveToTop();
    }
    if (state.hasFilter()) {
      this.statusView.count(sections.length, total);
    } else {
      this.statusView.count(sections.length);
    }
    this.searchView.focus();
  }

  displayOnFilter(sections, total) {
    if (sections.length === 0) {
      this.contentView.displayNotFound();
    } else {
      this.contentView.display(sections);
    }
    this.contentView.moveToTop();
    this.searchView.showClearSearch();
    this.statusView.count(sections.length, total);
  }

  displayOnClearFilter(sections) {
    this.contentView.display(sections);
    this.contentView.moveToTop();
    this.searchView.clear();
    this.searchView.focus();
    this.statusView.count(sections.length);
  }

  selectContent(id) {
    if (this.current.isSameId(id)) {
      return;
    }
    const state = this.state.setId(id);
    this.contentView.moveToHeading(id);
    if (state.noFilter()) {
      this.searchView.showClearItem();
    }
    this.state = state;
  }

  async selectHeading(id) {
    if (this.layoutView.isHeadingsViewOnly()) {
      await this.contentView.flashHeading(id);
      this.layoutView.showContentOnly();
    }
    if (this.current.isSameId(id)) {
      return;
    }
    const state = this.state.setId(id);
    this.contentView.moveToContent(id);
    if (state.noFilter()) {
      this.searchView.showClearItem();
    }
    this.state = state;
  }

  setEnableHeadings(headings) {
    if (headings) {
      this.layoutView.enableHeadings();
    } else {
      this.layoutView.disableHeadings();
    }
  }

  status(text) {
    this.statusView.status(text);
  }

  showVersion(text) {
    this.statusView.version(text);
  }

  showLoadError() {
    this.contentView.showLoadError();
  }

  focusSearch() {
    this.searchView.focus();
  }

  showMainMenu() {
    return this.windowView.showMainMenu();
  }

  showHelp() {
    this.windowView.showHelp();
  }

  showSyntaxReference() {
    this.windowView.showSyntaxReference();
  }

  showImportMarkdown() {
    this.windowView.showImportMarkdown();
  }

  showNewFileInteractive() {
    return this.windowView.showNewFileInteractive();
  }

  showOpenFilesInteractive() {
    return this.windowView.showOpenFilesInteractive();
  }

  convertClipboardMarkdownToNivra() {
    return this.windowView.convertClipboardMarkdownToNivra();
  }

  setZoom(scale) {
    this.windowView.setZoom(scale);
  }
}

export class ViewFactory {
  constructor(serviceFactory, system, layoutOptions = {}) {
    this.serviceFactory = serviceFactory;
    this.system = system;
    this.layoutOptions = layoutOptions;
  }

  view() {
    return new View({
      contentView: new ContentView(),
      layoutView: new LayoutView(this.system, this.layoutOptions),
      searchView: new SearchView(),
      statusView: new StatusView(),
      windowView: new WindowView(this.serviceFactory.windowService()),
    });
  }
}
