import { StrictMode, useState } from 'react';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useDemoTimer } from './useDemoTimer';

let pageHidden = false;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'performance'] });
  pageHidden = false;
  vi.spyOn(document, 'hidden', 'get').mockImplementation(() => pageHidden);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function setPageHidden(hidden: boolean) {
  pageHidden = hidden;
  act(() => {
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

function renderTimer() {
  return renderHook(
    () => {
      const [demoIndex, setDemoIndex] = useState(0);
      useDemoTimer(setDemoIndex);
      return demoIndex;
    },
    { wrapper: StrictMode },
  );
}

describe('Live Demo timer', () => {
  it('advances one slide per tick under a double mount, and wraps after the fourth', () => {
    const { result } = renderTimer();
    const seen: number[] = [];
    for (let tick = 0; tick < 5; tick += 1) {
      act(() => vi.advanceTimersByTime(750));
      seen.push(result.current);
    }
    expect(seen).toEqual([1, 2, 3, 0, 1]);
  });

  // Each case: how long the page is on view before it is hidden (null: hidden from the start), then how long it
  // stays hidden; the turn under way ends 750 ms after it began, counting only the time on view.
  it.each([
    ['hidden a moment into a turn', 300, 450],
    ['hidden right after a tick', 750, 750],
    ['hidden from the start', null, 750],
  ])('stands still while the page is hidden, then goes on with its turn (%s)', (_case, shownMs, leftMs) => {
    if (shownMs === null) pageHidden = true;
    const { result } = renderTimer();
    if (shownMs !== null) {
      wait(shownMs);
      setPageHidden(true);
    }
    const before = result.current;
    wait(10_000);
    expect(result.current).toBe(before);

    setPageHidden(false);
    wait(leftMs - 1);
    expect(result.current).toBe(before);
    wait(1);
    expect(result.current).toBe((before + 1) % 4);
    wait(750);
    expect(result.current).toBe((before + 2) % 4);
  });

  it('stops at unmount', () => {
    const { unmount } = renderTimer();
    unmount();
    expect(vi.getTimerCount()).toBe(0);
    setPageHidden(true);
    setPageHidden(false);
    expect(vi.getTimerCount()).toBe(0);
  });
});
