// The page's services over the back-end commands, each with a trace layer when the trace flag
// is on, and the ContentService's caching layer.
import { invoke } from '../elements.js';
import { SearchResultCache } from './search_cache.js';
import { SectionIndex } from './section_index.js';

const SEARCH_CACHE_SIZE = 100;

function resultText(answer) {
  return `result = ${answer === null || answer === undefined ? 'null' : JSON.stringify(answer)}`;
}

// A promise whose failure is only written to the console: the page does not wait for it.
function unwatched(promise, name) {
  promise.catch((error) => console.error(`${name} failed:`, error));
}

// Entry line, the inner call, then the exit line or the failed-exit line with the error.
async function traced(system, service, method, entryDetail, call, exitDetail) {
  system.trace_enter(service, method, entryDetail);
  try {
    const answer = await call();
    system.trace_exit(service, method, exitDetail?.(answer));
    return answer;
  } catch (error) {
    system.trace_exit_error(service, method, error);
    throw error;
  }
}

// ---------------------------------------------------------------------------------------------
// ContentService

export class ContentServiceInvoker {
  constructor(documentId) {
    this.documentId = documentId;
  }

  async retrieveContents() {
    return new SectionIndex(await invoke('document_contents', { documentId: this.documentId }));
  }

  retrieveSearch(text) {
    return invoke('document_search', { id: this.documentId, search: text });
  }

  edit() {
    unwatched(invoke('open_document_in_editor', { documentId: this.documentId }), 'edit');
  }

  openDocumentFolder() {
    unwatched(invoke('open_document_folder', { documentId: this.documentId }), 'openDocumentFolder');
  }
}

export class ContentServiceCache {
  constructor(inner) {
    this.inner = inner;
    this.reset();
  }

  reset() {
    this.index = new SectionIndex();
    this.cache = new SearchResultCache(SEARCH_CACHE_SIZE);
  }

  async retrieveContents() {
    this.reset();
    this.index = await this.inner.retrieveContents();
    return this.index;
  }

  // The pending answer is kept too, so one key never sends two searches; a refused one leaves.
  retrieveSearch(text) {
    const key = text.trim().toLowerCase();
    if (this.cache.has(key)) {
      return this.cache.get(key);
    }
    const answer = this.inner.retrieveSearch(text);
    this.cache.set(key, answer);
    answer.catch(() => {
      if (this.cache.has(key) && this.cache.entries.get(key) === answer) {
        this.cache.delete(key);
      }
    });
    return answer;
  }

  edit() {
    this.inner.edit();
  }

  openDocumentFolder() {
    this.inner.openDocumentFolder();
  }
}

export class ContentServiceTrace {
  constructor(inner, system) {
    this.inner = inner;
    this.system = system;
  }

  retrieveContents() {
    return traced(this.system, 'ContentService', 'retrieveContents', undefined, () =>
      this.inner.retrieveContents(),
    );
  }

  retrieveSearch(text) {
    return traced(
      this.system,
      'ContentService',
      'retrieveSearch',
      `search = "${text}"`,
      () => this.inner.retrieveSearch(text),
      (hits) => `Heading count = ${hits.length} headings`,
    );
  }

  edit() {
    this.system.trace_enter('ContentService', 'edit');
    this.inner.edit();
    this.system.trace_exit('ContentService', 'edit');
  }

  openDocumentFolder() {
    this.system.trace_enter('ContentService', 'openDocumentFolder');
    this.inner.openDocumentFolder();
    this.system.trace_exit('ContentService', 'openDocumentFolder');
  }
}

// ---------------------------------------------------------------------------------------------
// DocumentsService

export class DocumentsServiceInvoker {
  loadAndDisplayDocuments(paths) {
    return invoke('load_and_display_documents', { paths });
  }

  openDocument(documentId, link) {
    return invoke('open_document', { documentId, link });
  }

  openDocumentInNewWindow(documentId, link) {
    return invoke('open_document_in_new_window', { documentId, link });
  }

  openCurrentDocumentInNewWindow(document) {
    return invoke('open_current_document_in_new_window', { document });
  }

  openLink(documentId, link) {
    return invoke('open_link', { documentId, link });
  }

  openNewWindow() {
    return invoke('open_new_window');
  }

  logDocumentsInternalState() {
    return invoke('log_documents_internal_state');
  }

  source(documentId) {
    return invoke('document_source', { documentId });
  }
}

function linkDetail(documentId, link) {
  const text = typeof link === 'string' ? link : JSON.stringify(link);
  return `document id = ${documentId}, link = "${text}"`;
}

export class DocumentsServiceTrace {
  constructor(inner, system) {
    this.inner = inner;
    this.system = system;
  }

  trace(method, entryDetail, call, exitDetail) {
    return traced(this.system, 'DocumentsService', method, entryDetail, call, exitDetail);
  }

  loadAndDisplayDocuments(paths) {
    return this.trace(
      'loadAndDisplayDocuments',
      `path count = ${paths.length}`,
      () => this.inner.loadAndDisplayDocuments(paths),
      resultText,
    );
  }

  openDocument(documentId, link) {
    return this.trace(
      'openDocumentLink',
      linkDetail(documentId, link),
      () => this.inner.openDocument(documentId, link),
      resultText,
    );
  }

  openDocumentInNewWindow(documentId, link) {
    return this.trace(
      'openDocumentLinkInNewWindow',
      linkDetail(documentId, link),
      () => this.inner.openDocumentInNewWindow(documentId, link),
      resultText,
    );
  }

  openCurrentDocumentInNewWindow(document) {
    return this.trace('openCurrentDocumentInNewWindow', undefined, () =>
      this.inner.openCurrentDocumentInNewWindow(document),
    );
  }

  openLink(documentId, link) {
    return this.trace(
      'openLink',
      linkDetail(documentId, link),
      () => this.inner.openLink(documentId, link),
      resultText,
    );
  }

  openNewWindow() {
    return this.trace('openNewWindow', undefined, () => this.inner.openNewWindow());
  }

  logDocumentsInternalState() {
    return this.trace('logDocumentsInternalState', undefined, () =>
      this.inner.logDocumentsInternalState(),
    );
  }

  source(documentId) {
    return this.trace(
      'source',
      `document id = ${documentId}`,
      () => this.inner.source(documentId),
      (answer) => `result = ${answer ?? 'null'}`,
    );
  }
}

// ---------------------------------------------------------------------------------------------
// WindowService: every refusal is reported here and answers nothing.

export class WindowServiceInvoker {
  constructor(system) {
    this.system = system;
  }

  async call(method, command) {
    try {
      return await invoke(command);
    } catch (error) {
      this.system.error(method, error);
      return undefined;
    }
  }

  convertClipboardMarkdownToNivra() {
    return this.call('convertClipboardMarkdownToNivra', 'convert_clipboard_markdown_to_nivra');
  }

  newFileInteractive() {
    return this.call('newFileInteractive', 'new_file_interactive');
  }

  openFilesInteractive() {
    return this.call('openFilesInteractive', 'open_files_interactive');
  }

  async showMainMenu() {
    await this.call('showMainMenu', 'show_main_menu');
  }

  showHelp() {
    this.call('showHelp', 'show_app_help');
  }

  showSyntaxReference() {
    this.call('showSyntaxReference', 'show_syntax_reference');
  }

  showImportMarkdown() {
    this.call('showImportMarkdown', 'show_import_markdown');
  }
}

function filesDetail(answer) {
  return Array.isArray(answer) ? `result = ${answer.length} files` : 'result = null';
}

export class WindowServiceTrace {
  constructor(inner, system) {
    this.inner = inner;
    this.system = system;
  }

  trace(method, call, exitDetail) {
    return traced(this.system, 'WindowService', method, undefined, call, exitDetail);
  }

  notWaiting(method) {
    this.system.trace_enter('WindowService', method);
    this.inner[method]();
    this.system.trace_exit('WindowService', method);
  }

  convertClipboardMarkdownToNivra() {
    return this.trace('convertClipboardMarkdownToNivra', () =>
      this.inner.convertClipboardMarkdownToNivra(),
    );
  }

  newFileInteractive() {
    return this.trace('newFileInteractive', () => this.inner.newFileInteractive(), filesDetail);
  }

  openFilesInteractive() {
    return this.trace('openFilesInteractive', () => this.inner.openFilesInteractive(), filesDetail);
  }

  showMainMenu() {
    return this.trace('showMainMenu', () => this.inner.showMainMenu());
  }

  showHelp() {
    this.notWaiting('showHelp');
  }

  showSyntaxReference() {
    this.notWaiting('showSyntaxReference');
  }

  showImportMarkdown() {
    this.notWaiting('showImportMarkdown');
  }
}

// ---------------------------------------------------------------------------------------------

export class ServiceFactory {
  constructor(trace, system) {
    this.traceOn = trace;
    this.system = system;
  }

  contentServiceFor(documentId) {
    const service = new ContentServiceCache(new ContentServiceInvoker(documentId));
    return this.traceOn ? new ContentServiceTrace(service, this.system) : service;
  }

  documentsService() {
    const service = new DocumentsServiceInvoker();
    return this.traceOn ? new DocumentsServiceTrace(service, this.system) : service;
  }

  windowService() {
    const service = new WindowServiceInvoker(this.system);
    return this.traceOn ? new WindowServiceTrace(service, this.system) : service;
  }
}

// The ContentManager's door to the document commands; every outcome goes to the caller.
export class DocumentsManager {
  constructor(service) {
    this.service = service;
  }

  load(paths) {
    return this.service.loadAndDisplayDocuments(paths);
  }

  openDocumentLink(documentId, link) {
    return this.service.openDocument(documentId, link);
  }

  openDocumentLinkInNewWindow(documentId, link) {
    return this.service.openDocumentInNewWindow(documentId, link);
  }

  openLink(documentId, link) {
    return this.service.openLink(documentId, link);
  }

  openNewWindow() {
    return this.service.openNewWindow();
  }

  openCurrentDocumentInNewWindow(document) {
    return this.service.openCurrentDocumentInNewWindow(document);
  }

  logDocumentsInternalState() {
    return this.service.logDocumentsInternalState();
  }

  source(documentId) {
    return this.service.source(documentId);
  }
}
