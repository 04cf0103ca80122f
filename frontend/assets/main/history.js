// The window's back-and-forward history: entries, the stack, and the controller that records
// after the user's navigation steps and applies entries on back and forward.
import { ViewState } from './view_state.js';
export class HistoryEntry {
  constructor({ documentId, documentName, headings, filter = '', selectId = null, source = null }) {
    this.documentId = documentId;
    this.documentName = documentName;
    this.headings = headings;
    this.filter = filter;
    this.selectId = selectId;
    this.source = source;
  }

  equals(other) {
    return (
      other !== null &&
      other !== undefined &&
      this.documentId === other.documentId &&
      this.filter === other.filter &&
      this.selectId === other.selectId
    );
  }

  toDocumentDetails() {
    return { id: this.documentId, name: this.documentName, headings: this.headings };
  }

  toViewState() {
    const state = new ViewState();
    if (this.filter !== '') {
      state.setFilter(this.filter);
    }
    if (this.selectId !== null) {
      state.setId(this.selectId);
    }
    return state;
  }

  toString() {
    return (
      `HistoryEntry(document: ${this.documentId}, filter: "${this.filter}", ` +
      `select: ${this.selectId}, source: ${this.source})`
    );
  }
}

export function detailsText(details) {
  return `DocumentDetails(id: ${details.id}, name: "${details.name}", headings: ${details.headings})`;
}

export class HistoryStack {
  constructor() {
    this.entries = [];
    this.position = -1;
  }

  commit(entry) {
    this.entries.splice(this.position + 1);
    this.entries.push(entry);
    this.position = this.entries.length - 1;
  }

  replaceTop(entry) {
    if (this.entries.length === 0) {
      this.commit(entry);
    } else {
      this.entries[this.position] = entry;
    }
  }

  back() {
    if (this.position <= 0) {
      return null;
    }
    this.position -= 1;
    return this.entries[this.position];
  }

  forward() {
    if (this.position >= this.entries.length - 1) {
      return null;
    }
    this.position += 1;
    return this.entries[this.position];
  }

  current() {
    return this.position < 0 ? null : this.entries[this.position];
  }
}

export class HistoryController {
  constructor(stack, system, contentManager) {
    this.stack = stack;
    this.system = system;
    this.contentManager = contentManager;
    this.lastRecorded = null;
    this.applying = false;
    this.moved = false;
  }

  async initialize() {
    const entry = await this.contentManager.historySnapshot();
    this.stack.replaceTop(entry);
    this.lastRecorded = entry;
  }

  async record() {
    if (this.applying) {
      return;
    }
    try {
      const entry = await this.contentManager.historySnapshot();
      if (this.applying || entry.equals(this.lastRecorded)) {
        return;
      }
      this.stack.commit(entry);
      this.lastRecorded = entry;
    } catch (error) {
      this.system.error('HistoryController.record() failed.', error);
    }
  }

  async back() {
    if (this.stack.back() !== null) {
      await this.applyPosition();
    }
  }

  async forward() {
    if (this.stack.forward() !== null) {
      await this.applyPosition();
    }
  }

  // Steps move the position at once; applies run one at a time, and one that ends after the
  // position moved again is followed by the entry at the final position.
  async applyPosition() {
    if (this.applying) {
      this.moved = true;
      return;
    }
    this.applying = true;
    try {
      do {
        this.moved = false;
        const entry = this.stack.current();
        try {
          await this.contentManager.applyHistoryEntry(entry);
        } catch (error) {
          this.system.error('HistoryController apply failed.', error);
        }
        this.lastRecorded = entry;
      } while (this.moved);
    } finally {
      this.applying = false;
    }
  }
}
