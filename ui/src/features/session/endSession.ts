// Signing out: forget the token everywhere and leave the screen signed out.
import { startNewEpoch } from '../../lib/epoch';
import { clearToken } from '../../native/tokenStore';
import { endRunAtSignOut } from '../run';
import { changeSession } from './changeSession';
import type { SessionScreen } from './sessionState';
import { setSessionToken } from './sessionToken';

/** Ends the current session; requests still in flight for it change nothing afterwards. */
export async function endSession(screen: SessionScreen, statusText: string): Promise<void> {
  const { set, refs } = screen;
  changeSession(refs);
  startNewEpoch(refs.signOutEpoch);
  endRunAtSignOut(screen);
  const clearing = clearToken();
  setSessionToken(screen, '');
  set.setUser(null);
  refs.lastConfirmedSessionId.current = '';
  set.setStatusText(statusText);
  await clearing;
}
