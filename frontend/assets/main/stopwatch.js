// A stopwatch in milliseconds that can be stopped and started again.
export class Stopwatch {
  constructor() {
    this.running = false;
    this.accumulated = 0;
    this.startTime = 0;
  }

  start() {
    return this.start_with(Date.now());
  }

  start_with(time) {
    this.startTime = time;
    this.running = true;
    return this;
  }

  stop() {
    if (this.running) {
      this.accumulated += Date.now() - this.startTime;
      this.running = false;
    }
    return this;
  }

  durationMs() {
    return this.accumulated + (this.running ? Date.now() - this.startTime : 0);
  }

  // In the user's number format, for example 1,234.
  duration() {
    return Math.round(this.durationMs()).toLocaleString();
  }

  static started() {
    return new Stopwatch().start();
  }
}
