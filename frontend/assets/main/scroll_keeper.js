// Scrolls elements into view and keeps them where the scroll put them while the page settles.
//
// The panes let the browser engine skip the sections off screen, whose heights are estimates
// until they render. A scroll far down a long list places its element by the estimates of the
// skipped sections above it; those near the view then render at their real heights in the
// next frames, and the element is pushed off its place (in Chromium, out of view), as the
// engine does not hold it there through that first change. So for a few frames after, while
// the element moves, it is scrolled to again, until it stays put. A scroll of the user's own
// (wheel, touch, pointer or key) or another scroll through the keeper ends this at once.

// About 200 ms at 60 Hz: the skipped sections near the view render within a few frames.
const MOST_FRAMES = 12;
// Frames in a row without a move after which the place counts as settled.
const STILL_FRAMES = 3;
// A move smaller than this is rounding, not a change of the content above.
const MOVE_PX = 1;
const USER_INPUT = ['wheel', 'touchstart', 'pointerdown', 'keydown'];

const topOf = (element) => element.getBoundingClientRect().top;

export class ScrollKeeper {
  // `frame(callback)` runs the callback before the next frame and returns its cancellation;
  // tests hand in their own.
  constructor({ frame = nextFrame, inputs = window } = {}) {
    this.frame = frame;
    this.inputs = inputs;
    this.places = [];
    this.cancel = null;
    this.onInput = () => this.stop();
  }

  // Scrolls each given element (null ones are left out) into view, in order.
  scrollTo(...elements) {
    this.stop();
    const shown = elements.filter((element) => element);
    for (const element of shown) {
      element.scrollIntoView();
    }
    // Read once all have scrolled: the layout is up to date then, and reading costs nothing.
    this.places = shown.map((element) => ({ element, top: topOf(element) }));
    if (this.places.length === 0) {
      return;
    }
    for (const type of USER_INPUT) {
      this.inputs.addEventListener(type, this.onInput, { capture: true, passive: true });
    }
    this.watch(0, 0);
  }

  watch(frames, still) {
    this.cancel = this.frame(() => {
      this.cancel = null;
      let moved = false;
      for (const place of this.places) {
        if (!place.element.isConnected) {
          this.stop();
          return;
        }
        if (Math.abs(topOf(place.element) - place.top) >= MOVE_PX) {
          place.element.scrollIntoView();
          place.top = topOf(place.element);
          moved = true;
        }
      }
      const stillNow = moved ? 0 : still + 1;
      if (stillNow >= STILL_FRAMES || frames + 1 >= MOST_FRAMES) {
        this.stop();
      } else {
        this.watch(frames + 1, stillNow);
      }
    });
  }

  stop() {
    if (this.cancel) {
      this.cancel();
      this.cancel = null;
    }
    if (this.places.length > 0) {
      for (const type of USER_INPUT) {
        this.inputs.removeEventListener(type, this.onInput, { capture: true });
      }
      this.places = [];
    }
  }
}

function nextFrame(callback) {
  const handle = requestAnimationFrame(callback);
  return () => cancelAnimationFrame(handle);
}
