import { beforeEach, describe, expect, it } from 'vitest';
import { ScrollKeeper } from '../../assets/main/scroll_keeper.js';

// An element whose top the test moves as rendering sections above would; scrolling it into
// view puts its top at 0. `scrolls` counts the scrolls to it.
function element() {
  const fake = {
    top: 0,
    scrolls: 0,
    isConnected: true,
    scrollIntoView() {
      fake.scrolls += 1;
      fake.top = 0;
    },
    getBoundingClientRect: () => ({ top: fake.top }),
  };
  return fake;
}

let pending;
let inputs;
let keeper;
// Runs the frames asked for, each moving the kept elements first as `move(frame)` says.
function frames(count, move = () => {}) {
  for (let frame = 0; frame < count && pending.length > 0; frame++) {
    move(frame);
    const callbacks = pending;
    pending = [];
    callbacks.forEach((callback) => callback());
  }
}
beforeEach(() => {
  pending = [];
  inputs = new EventTarget();
  const frame = (callback) => {
    pending.push(callback);
    return () => pending.splice(pending.indexOf(callback), 1);
  };
  keeper = new ScrollKeeper({ frame, inputs });
});

describe('ScrollKeeper', () => {
  it('scrolls again while the element moves off its place, and stops once it stays put', () => {
    const section = element();
    const heading = element();
    keeper.scrollTo(section, null, heading);
    frames(2, () => {
      section.top = -219;
    });
    frames(20);
    expect([section.scrolls, heading.scrolls]).toEqual([3, 1]);
    expect(pending).toHaveLength(0);
  });

  it('gives up after a few frames when the element keeps moving', () => {
    const section = element();
    keeper.scrollTo(section);
    frames(100, (frame) => {
      section.top = frame + 1;
    });
    expect(section.scrolls).toBe(1 + 12);
    expect(pending).toHaveLength(0);
  });

  // Each row ends the keeping some other way after the first scroll; the element then moves.
  it.each([
    ['the user scrolls with the wheel', () => inputs.dispatchEvent(new Event('wheel'))],
    ['the user presses a key', () => inputs.dispatchEvent(new Event('keydown'))],
    ['another element is scrolled to', () => keeper.scrollTo(element())],
    ['the scroll to the top', () => keeper.stop()],
  ])('leaves the element where it moved once %s', (_, end) => {
    const section = element();
    keeper.scrollTo(section);
    end();
    section.top = -219;
    frames(20);
    expect(section.scrolls).toBe(1);
  });

  it('stops for an element no longer on the page', () => {
    const section = element();
    keeper.scrollTo(section);
    section.isConnected = false;
    section.top = -219;
    frames(20);
    expect(section.scrolls).toBe(1);
    expect(pending).toHaveLength(0);
  });
});
