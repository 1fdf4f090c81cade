// A new session takes the place of the one in force: a sign-in, or a sign-out.
import { startNewEpoch } from '../../lib/epoch';
import type { SessionScreen } from './sessionState';

/** Account checks still due for the old session change nothing on screen, and its credit poll ends. */
export function changeSession(refs: Pick<SessionScreen['refs'], 'sessionEpoch' | 'pollingActive'>): void {
  startNewEpoch(refs.sessionEpoch);
  refs.pollingActive.current = null;
}
