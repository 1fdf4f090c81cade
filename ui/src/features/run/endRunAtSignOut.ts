import type { ScreenPart } from '../../screen/types';
import { detachRun } from './detachRun';

/** A sign-out ends the run of the account that left: its request is aborted and the screen is idle at once. */
export function endRunAtSignOut({ set, refs }: ScreenPart<'isGenerating', 'currentRun'>): void {
  if (!refs.currentRun.current) return;
  detachRun(refs);
  set.setIsGenerating(false);
}
