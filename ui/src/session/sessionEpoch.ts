// Every sign-out and every new sign-in starts a new session epoch; a request that answers
// under an older epoch belongs to a session that has ended and changes nothing on screen.
import type { ScreenRefs } from '../screen/types';

export type EpochRef = ScreenRefs['sessionEpoch'];

export function startNewEpoch(epoch: EpochRef): void {
  epoch.current += 1;
}

/** A check that stays true while the epoch of the moment it was made is still the current one. */
export function sameSession(epoch: EpochRef): () => boolean {
  const started = epoch.current;
  return () => epoch.current === started;
}
