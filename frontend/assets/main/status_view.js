// The footer's status line and version. Both carry back-end texts (messages, paths), so they
// go in as text, never as HTML.
import { elementById } from '../elements.js';

export class StatusView {
  constructor() {
    this.statusElement = elementById('status');
    this.versionElement = elementById('version');
  }

  status(text) {
    this.statusElement.textContent = text;
  }

  count(n, total) {
    this.status(total === undefined ? `${n} Entries` : `${n} of ${total} Entries`);
  }

  version(text) {
    this.versionElement.textContent = text;
  }
}
