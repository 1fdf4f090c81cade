// Turns the Live Demo: one repeating timer from mount to unmount. While the page is hidden (the window is not on
// the screen) the timer stands still, and the turn under way goes on from where it was when the page shows again.
import { useEffect } from 'react';
import type { ScreenSetters } from '../../screen/types';

const demoTickMs = 750;
const demoSlideCount = 4;

export function useDemoTimer(setDemoIndex: ScreenSetters['setDemoIndex']): void {
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    let turnStartedAt = performance.now();
    let turnLeftMs = demoTickMs;

    const tick = () => {
      setDemoIndex((index) => (index + 1) % demoSlideCount);
      startTurn(demoTickMs);
    };
    function startTurn(ms: number) {
      turnStartedAt = performance.now();
      turnLeftMs = ms;
      timer = setTimeout(tick, ms);
    }
    const onVisibilityChange = () => {
      clearTimeout(timer);
      if (document.hidden) turnLeftMs = Math.max(0, turnLeftMs - (performance.now() - turnStartedAt));
      else startTurn(turnLeftMs);
    };

    if (!document.hidden) startTurn(demoTickMs);
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('visibilitychange', onVisibilityChange);
    };
  }, [setDemoIndex]);
}
