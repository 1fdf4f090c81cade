import { StrictMode, useState } from 'react';
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useDemoTimer } from './useDemoTimer';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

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

  it('stops at unmount', () => {
    const { unmount } = renderTimer();
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
