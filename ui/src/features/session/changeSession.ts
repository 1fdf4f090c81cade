// A new session takes the place of the one in force: a sign-in, or a sign-out.
import { startNewEpoch } from '../../lib/epoch';
import type { ScreenRefs } from '../../screen/types';

/** Account checks still due for the old session change nothing on screen, and its credit poll ends. */
export function changeSession(refs: ScreenRefs): void {
  startNewEpoch(refs.sessionEpoch);
  refs.pollingActive.current = null;
}
