// An epoch counter: raised when whatever a pending operation belongs to has ended, so that the
// operation, when it answers under an older value, changes nothing.
export interface Epoch {
  current: number;
}

export function startNewEpoch(epoch: Epoch): void {
  epoch.current += 1;
}

/** A check that stays true while the epoch of the moment it was made is still the current one. */
export function sameEpoch(epoch: Epoch): () => boolean {
  const started = epoch.current;
  return () => epoch.current === started;
}
