// The search field and its three clear icons, of which exactly one shows.
import { elementById, setVisible } from '../elements.js';

export class SearchView {
  constructor() {
    this.field = elementById('search');
    this.clearNone = elementById('clear-none');
    this.clearHighlight = elementById('clear-highlight');
    this.clearSearch = elementById('clear-search');
  }

  get() {
    return this.field.value.trim();
  }

  set(text) {
    this.field.value = text;
    this.showClearSearch();
  }

  clear() {
    this.field.value = '';
    this.showClearNone();
  }

  focus() {
    this.field.focus();
  }

  showOnly(shown) {
    for (const icon of [this.clearNone, this.clearHighlight, this.clearSearch]) {
      setVisible(icon, icon === shown);
    }
  }

  showClearNone() {
    this.showOnly(this.clearNone);
  }

  showClearItem() {
    this.showOnly(this.clearHighlight);
  }

  showClearSearch() {
    this.showOnly(this.clearSearch);
  }
}
