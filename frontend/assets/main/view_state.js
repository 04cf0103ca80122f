// What a window shows of its document: an optional selected section id and an optional
// filter (trimmed; empty means none).
export class ViewState {
  constructor() {
    this.id = undefined;
    this.filterText = undefined;
  }

  get selectedId() {
    if (this.id === undefined) {
      throw new Error('No id set');
    }
    return this.id;
  }

  get filter() {
    if (this.filterText === undefined) {
      throw new Error('No filter set');
    }
    return this.filterText;
  }

  setId(id) {
    this.id = id;
    return this;
  }

  setFilter(text) {
    const trimmed = text === null || text === undefined ? '' : String(text).trim();
    this.filterText = trimmed === '' ? undefined : trimmed;
    return this;
  }

  clearId() {
    this.id = undefined;
    return this;
  }

  clearFilter() {
    this.filterText = undefined;
    return this;
  }

  clearAll() {
    return this.clearId().clearFilter();
  }

  hasId() {
    return this.id !== undefined;
  }

  noId() {
    return !this.hasId();
  }

  hasFilter() {
    return this.filterText !== undefined;
  }

  noFilter() {
    return !this.hasFilter();
  }

  isSameId(id) {
    return this.hasId() && this.id === id;
  }

  isSameFilter(other) {
    if (this.noFilter() || other.noFilter()) {
      return this.noFilter() && other.noFilter();
    }
    return this.filterText === other.filterText;
  }

  clone() {
    const copy = new ViewState();
    copy.id = this.id;
    copy.filterText = this.filterText;
    return copy;
  }

  toString() {
    return `id: ${this.id ?? '[none]'}, filter: ${this.filterText ?? '[none]'}`;
  }
}
