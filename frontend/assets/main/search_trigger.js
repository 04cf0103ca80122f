// When a typed filter becomes a history entry: a trailing blank, Enter, leaving the field, or
// `delay` ms without typing.
export class SearchHistoryTrigger {
  constructor(field, action, delay = 500) {
    this.field = field;
    this.action = action;
    this.delay = delay;
    this.timer = null;
    field.addEventListener('input', () => this.onInput());
    field.addEventListener('keyup', (event) => {
      if (event.key === 'Enter') {
        this.fire();
      }
    });
    field.addEventListener('blur', () => this.fire());
  }

  onInput() {
    const text = this.field.value;
    if (text !== '' && /\s$/.test(text)) {
      this.fire();
      return;
    }
    this.cancel();
    this.timer = setTimeout(() => this.fire(), this.delay);
  }

  cancel() {
    if (this.timer !== null) {
      clearTimeout(this.timer);
      this.timer = null;
    }
  }

  fire() {
    this.cancel();
    this.action();
  }
}
