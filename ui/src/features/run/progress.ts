// Values the screen works out from its state at every render.
import type { Progress, ScreenState } from '../../screen/types';

/** The 1-based number of the image in work, never beyond the run's total. */
export function activeImageNumber(progress: Progress): number {
  return Math.min(progress.activeIndex, progress.total);
}

/** Images done as a whole percentage, halves rounded upward; 0 before a run has a total. */
export function progressPercent(progress: Progress): number {
  if (progress.total <= 0) return 0;
  // completed * 100 first: an exact half then stays exact (1 of 8 is 12.5, not 12.4999...).
  return Math.round((progress.completed * 100) / progress.total);
}

/** A run is on view while it is busy and knows its total. */
export function isRunOnView(state: Pick<ScreenState, 'isGenerating' | 'progress'>): boolean {
  return state.isGenerating && state.progress.total > 0;
}

export function statusPillText(state: Pick<ScreenState, 'isGenerating' | 'progress' | 'statusText'>): string {
  if (!isRunOnView(state)) return state.statusText;
  const { progress } = state;
  return `Processing ${activeImageNumber(progress)}/${progress.total} — ${progressPercent(progress)}% done`;
}
