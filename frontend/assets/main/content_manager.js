// Loads, shows, filters, selects and refreshes the window's document.
//
// Searches, loads and history steps may overlap. Every display takes a ticket; after each wait
// an operation whose ticket is no longer the newest drops its display, its state change and
// its error status, so the window ends on the newest request.
import { Stopwatch } from './stopwatch.js';
import { ViewState } from './view_state.js';
import { HistoryEntry } from './history.js';
import { internalTarget } from './links.js';

export class ContentManager {
  constructor(content, documentsManager, view, system) {
    this.content = content;
    this.documentsManager = documentsManager;
    this.view = view;
    this.system = system;
    this.ticket = 0;
    this.pendingSearch = null;
  }

  get documentId() {
    return this.content.documentId;
  }

  takeTicket() {
    this.ticket += 1;
    return this.ticket;
  }

  isNewest(ticket) {
    return ticket === this.ticket;
  }

  // ------------------------------------------------------------------------------------------
  // Showing a state

  async setStateAndDisplay(state) {
    const ticket = this.takeTicket();
    const sections = state.hasFilter() ? await this.content.search(state.filter) : this.content.all();
    if (!this.isNewest(ticket)) {
      return sections.length;
    }
    this.view.displayExactly(state, sections, this.content.count);
    this.view.state = state;
    return sections.length;
  }

  // A DocumentViewState of the back end as this window's state.
  toViewState(documentState) {
    const state = new ViewState();
    if (documentState?.filter !== undefined && documentState?.filter !== null) {
      state.setFilter(documentState.filter);
    }
    if (documentState?.select !== undefined && documentState?.select !== null) {
      const section = this.content.fromName(documentState.select);
      if (section) {
        state.setId(section.id);
      }
    }
    return state;
  }

  async retrieveAndDisplay(settings) {
    this.content.setDetails(settings.details);
    this.view.setEnableHeadings(settings.details.headings);
    const retrieveTimer = Stopwatch.started();
    await this.content.retrieve();
    retrieveTimer.stop();
    const state = this.toViewState(settings.state);
    const displayTimer = Stopwatch.started();
    const count = await this.setStateAndDisplay(state);
    displayTimer.stop();
    return { count, displayTimer, retrieveTimer };
  }

  async retrieve(settings, total) {
    this.status('Reading...');
    this.system.trace('Init: ContentManager.retrieve()');
    try {
      const result = await this.retrieveAndDisplay(settings);
      total?.stop();
      this.reportRetrieve(result, total);
    } catch (error) {
      this.errorLoading('Error retrieving content.', 'retrieve', error);
    }
  }

  async refresh() {
    this.status('Refreshing...');
    this.system.trace('ContentManager.refresh()');
    try {
      const total = Stopwatch.started();
      const state = this.view.state;
      const retrieveTimer = Stopwatch.started();
      await this.content.retrieve();
      retrieveTimer.stop();
      const displayTimer = Stopwatch.started();
      const count = await this.setStateAndDisplay(state);
      displayTimer.stop();
      total.stop();
      this.reportRetrieve({ count, displayTimer, retrieveTimer }, total);
    } catch (error) {
      this.errorLoading('Error refreshing content.', 'refresh', error);
    }
  }

  // Documents loaded into this window; a failure goes on to the caller.
  async retrieveDocuments(paths) {
    const total = Stopwatch.started();
    const load = Stopwatch.started();
    const answer = await this.documentsManager.load(paths).finally(() => load.stop());
    if (answer === null || answer === undefined) {
      this.status('No documents found.');
      return;
    }
    const result = await this.retrieveAndDisplay(answer);
    total.stop();
    this.reportOpen(result, load, total);
  }

  // ------------------------------------------------------------------------------------------
  // Filter and clear

  async filter(text) {
    this.system.trace('ContentManager.filter()');
    this.system.debug(`  filter: ${text}`);
    const state = new ViewState().setFilter(text);
    // The newest search is still out for this very filter: it will display.
    if (this.pendingSearch && state.hasFilter() && this.pendingSearch.filter === state.filter) {
      return;
    }
    const ticket = this.takeTicket();
    try {
      if (state.isSameFilter(this.view.state)) {
        return;
      }
      if (state.noFilter()) {
        this.view.displayOnClearFilter(this.content.all());
        this.view.state = new ViewState();
        return;
      }
      this.pendingSearch = { ticket, filter: state.filter };
      let sections;
      try {
        sections = await this.content.search(state.filter);
      } finally {
        if (this.pendingSearch?.ticket === ticket) {
          this.pendingSearch = null;
        }
      }
      if (!this.isNewest(ticket)) {
        return;
      }
      this.view.displayOnFilter(sections, this.content.count);
      this.view.state = state;
    } catch (error) {
      if (this.isNewest(ticket)) {
        this.error('Error filtering content.', 'filter', error);
      }
    }
  }

  async clearState(source) {
    this.system.trace('ContentManager.clearState()');
    this.system.debug(`  cleared using ${source}`);
    this.takeTicket();
    try {
      this.view.displayOnClearFilter(this.content.all());
      this.view.state = new ViewState();
      this.system.log_and_clear_metrics();
    } catch (error) {
      this.error('Error clearing content state.', 'clearState', error);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Selection

  async selectContent(id) {
    this.system.trace('ContentController.selectContent()');
    try {
      this.view.selectContent(id);
    } catch (error) {
      this.system.error('Select Content Failed', error);
    }
  }

  async selectHeading(id) {
    this.system.trace('ContentController.selectHeading()');
    try {
      await this.view.selectHeading(id);
    } catch (error) {
      this.system.error('Select Heading Failed', error);
    }
  }

  // ------------------------------------------------------------------------------------------
  // History

  async historySnapshot() {
    const details = this.content.getDetails();
    const state = this.view.state;
    const source = await this.documentsManager.source(details.id);
    return new HistoryEntry({
      documentId: details.id,
      documentName: details.name,
      headings: details.headings,
      filter: state.hasFilter() ? state.filter : '',
      selectId: state.hasId() ? state.selectedId : null,
      source: source ?? null,
    });
  }

  async applyHistoryEntry(entry) {
    const sameDocument =
      entry.source === null
        ? entry.documentId === this.documentId
        : entry.source === (await this.documentsManager.source(this.documentId));
    if (!sameDocument) {
      let details = entry.toDocumentDetails();
      if (entry.source !== null) {
        const answer = await this.documentsManager.load([entry.source]);
        details = answer?.details ?? details;
      }
      this.content.setDetails(details);
      this.view.setEnableHeadings(details.headings);
      await this.content.retrieve();
    }
    await this.setStateAndDisplay(entry.toViewState());
  }

  // ------------------------------------------------------------------------------------------
  // Links, new windows and dropped files

  // A null answer leaves the window as it is; the timings then read near zero.
  async openDocumentLink(link) {
    this.status('Opening link...');
    this.system.trace('ContentManager.openDocumentLink()');
    try {
      const total = Stopwatch.started();
      const open = Stopwatch.started();
      const answer = await this.documentsManager.openDocumentLink(this.documentId, link);
      open.stop();
      const result =
        answer === null || answer === undefined ? this.nothingShown() : await this.retrieveAndDisplay(answer);
      total.stop();
      this.reportOpenLink(result, open, total);
    } catch (error) {
      this.error('Error opening link.', 'openDocumentLink', error);
    }
  }

  nothingShown() {
    const none = () => Stopwatch.started().stop();
    return { count: this.content.count, displayTimer: none(), retrieveTimer: none() };
  }

  async openDocumentLinkInNewWindow(link) {
    this.status('Opening document link in new window...');
    this.system.trace('ContentManager.openDocumentLinkInNewWindow()');
    try {
      await this.documentsManager.openDocumentLinkInNewWindow(this.documentId, link);
      this.status('Done');
    } catch (error) {
      this.error('Error opening document link.', 'openDocumentLinkInNewWindow', error);
    }
  }

  // What the back end does with the text (a web address, a file, an image) is its own.
  async openLink(text) {
    this.status('Opening link...');
    this.system.trace('ContentManager.openLink()');
    try {
      await this.documentsManager.openLink(this.documentId, text);
    } catch (error) {
      this.error('Error opening link.', 'openLink', error);
    }
  }

  // A failure goes on to the caller.
  openCurrentDocumentInNewWindow(current) {
    return this.documentsManager.openCurrentDocumentInNewWindow(
      current ?? { id: this.documentId, filter: null, select: null },
    );
  }

  async openDroppedDocuments(paths) {
    this.status('Loading...');
    this.system.trace('ContentManager.openDroppedDocuments()');
    try {
      await this.retrieveDocuments(paths);
    } catch (error) {
      this.error('Error loading dropped documents.', 'openDroppedDocuments', error);
    }
  }

  // A "?" link replaces both the filter and the selection: without a filter it shows every
  // section, scrolled to the selected one.
  async selectInternalLink(url) {
    this.system.trace('ContentController.selectInternalLink()');
    try {
      const { name, filter } = internalTarget(url);
      const state = new ViewState().setFilter(filter);
      const section = this.content.fromName(name);
      if (section) {
        state.setId(section.id);
      }
      await this.setStateAndDisplay(state);
    } catch (error) {
      this.system.error('Update State From Link Failed', error);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Status, version, actions, errors

  status(text) {
    this.view.status(text);
  }

  async showVersion() {
    this.view.showVersion(await this.system.version());
  }

  openInEditor() {
    this.content.openInEditor();
  }

  openDocumentFolder() {
    this.content.openDocumentFolder();
  }

  errorLoading(text, operation, error) {
    this.system.error(`ContentManager.${operation}() failed.`, error);
    this.status(text);
    this.view.showLoadError();
  }

  error(text, operation, error) {
    try {
      this.system.error(`ContentManager.${operation}() failed.`, error);
      this.status(text);
    } catch (failure) {
      console.error('ContentManager.error failed.', failure);
    }
  }

  // ------------------------------------------------------------------------------------------
  // Timing reports, only with the metrics flag

  summary(count, total, retrieveTimer, displayTimer) {
    const all = this.content.count;
    const entries = all === count ? `${all}` : `${all} / ${count}`;
    return (
      ` ${entries}  |  Total: ${total.duration()} ms` +
      `   Retrieve: ${retrieveTimer.duration()} ms   Display: ${displayTimer.duration()} ms`
    );
  }

  reportRetrieve({ count, displayTimer, retrieveTimer }, total) {
    if (!this.system.isMetrics || !total) {
      return;
    }
    this.status(this.summary(count, total, retrieveTimer, displayTimer));
    console.log('retrieve Timer:');
    console.log(retrieveTimer);
    console.log('display Timer:');
    console.log(displayTimer);
    this.system.log_metric('ui.retrieve', retrieveTimer.durationMs());
    this.system.log_metric('ui.display', displayTimer.durationMs());
    this.system.log_metric('ui.start', total.durationMs());
  }

  reportOpenLink(result, open, total) {
    if (!this.system.isMetrics) {
      return;
    }
    this.system.log_metric('ui.open_link', open.durationMs());
    this.reportRetrieve(result, total);
  }

  reportOpen(result, load, total) {
    if (!this.system.isMetrics) {
      return;
    }
    this.status(this.summary(result.count, total, result.retrieveTimer, result.displayTimer));
    this.system.log_metric('ui.load', load.durationMs());
    this.system.log_metric('ui.retrieve', result.retrieveTimer.durationMs());
    this.system.log_metric('ui.display', result.displayTimer.durationMs());
    this.system.log_metric('ui.start', total.durationMs());
  }
}
