// Signing out: forget the token everywhere and leave the screen signed out.
import { clearToken } from '../../native/tokenStore';
import type { Screen } from '../../screen/types';
import { startNewEpoch } from '../../lib/epoch';
import { setSessionToken } from './sessionToken';

/** Ends the current session; requests still in flight for it change nothing afterwards. */
export async function endSession(screen: Screen, statusText: string): Promise<void> {
  const { set, refs } = screen;
  startNewEpoch(refs.sessionEpoch);
  const clearing = clearToken();
  setSessionToken(screen, '');
  set.setUser(null);
  refs.lastConfirmedSessionId.current = '';
  // A credit poll of the ended session stops; the flag is free for a poll of the next one.
  refs.pollingActive.current = false;
  set.setStatusText(statusText);
  await clearing;
}
