import type { RunRefs } from './runState';

/** Leaves no run current; a run still winding down stops at its next check and changes nothing more. */
export function detachRun(refs: RunRefs): void {
  const run = refs.currentRun.current;
  if (!run) return;
  run.stopRequested = true;
  run.abortRequest?.abort();
  run.abortRequest = null;
  refs.currentRun.current = null;
}
