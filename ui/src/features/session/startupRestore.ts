// Once at start: move a token left in the page's storage, then take up a remembered sign-in.
import { readToken, storeToken } from '../../native/tokenStore';
import type { SessionScreen } from './sessionState';
import { hasLeftoverToken, isRememberFlagSet, takeLeftoverToken } from './rememberFlag';
import { setSessionToken } from './sessionToken';
import { sameEpoch } from '../../lib/epoch';

let tokenReadAtStart: Promise<string> | null = null;

/**
 * Sends the remembered token's read before the first screen is drawn, so its answer is on its way
 * while the page renders. Not when a leftover token is still to be stored first.
 */
export function beginTokenReadAtStart(): void {
  if (isRememberFlagSet() && !hasLeftoverToken()) tokenReadAtStart = readToken();
}

// The read begun at start, taken once; a later restore reads again.
function takeTokenReadAtStart(): Promise<string> | null {
  const read = tokenReadAtStart;
  tokenReadAtStart = null;
  return read;
}

export async function restoreRememberedSession(screen: SessionScreen): Promise<void> {
  const stillCurrent = sameEpoch(screen.refs.sessionEpoch);
  const begun = takeTokenReadAtStart();
  const remember = isRememberFlagSet();
  const leftover = takeLeftoverToken();
  if (leftover !== '' && remember) await storeToken(leftover);
  if (!remember) return;

  const token = await (begun ?? readToken());
  // A sign-in made meanwhile wins over the remembered one.
  if (token !== '' && stillCurrent()) setSessionToken(screen, token);
}
