// Turns the Live Demo: one repeating timer from mount to unmount.
import { useEffect } from 'react';
import type { ScreenSetters } from '../../screen/types';

const demoTickMs = 750;
const demoSlideCount = 4;

export function useDemoTimer(setDemoIndex: ScreenSetters['setDemoIndex']): void {
  useEffect(() => {
    const timer = setInterval(() => setDemoIndex((index) => (index + 1) % demoSlideCount), demoTickMs);
    return () => clearInterval(timer);
  }, [setDemoIndex]);
}
