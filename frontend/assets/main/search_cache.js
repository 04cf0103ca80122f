// Search answers by key, least recently used dropped first once more than `maximum` are kept.
export class SearchResultCache {
  constructor(maximum) {
    this.maximum = maximum;
    this.entries = new Map();
  }

  get(key) {
    if (!this.entries.has(key)) {
      return undefined;
    }
    const answer = this.entries.get(key);
    this.entries.delete(key);
    this.entries.set(key, answer);
    return answer;
  }

  has(key) {
    return this.entries.has(key);
  }

  set(key, answer) {
    this.entries.delete(key);
    this.entries.set(key, answer);
    if (this.entries.size > this.maximum) {
      this.entries.delete(this.entries.keys().next().value);
    }
    return answer;
  }

  delete(key) {
    this.entries.delete(key);
  }

  size() {
    return this.entries.size;
  }
}
