import type { RunScreen } from './runState';
import { runTexts } from './texts';

/** Stop: the screen is idle at once; the run ends at its next stop check. */
export function stopGeneration({ set, refs }: RunScreen): void {
  const run = refs.currentRun.current;
  if (run) {
    run.stopRequested = true;
    run.abortRequest?.abort();
    run.abortRequest = null;
  }
  set.setIsGenerating(false);
  set.setStatusText(runTexts.stopped);
}
