// Once at start: move a token left in the page's storage, then take up a remembered sign-in.
import { readToken, storeToken } from '../../native/tokenStore';
import type { SessionScreen } from './sessionState';
import { isRememberFlagSet, takeLeftoverToken } from './rememberFlag';
import { setSessionToken } from './sessionToken';
import { sameEpoch } from '../../lib/epoch';

export async function restoreRememberedSession(screen: SessionScreen): Promise<void> {
  const stillCurrent = sameEpoch(screen.refs.sessionEpoch);
  const remember = isRememberFlagSet();
  const leftover = takeLeftoverToken();
  if (leftover !== '' && remember) await storeToken(leftover);
  if (!remember) return;

  const token = await readToken();
  // A sign-in made meanwhile wins over the remembered one.
  if (token !== '' && stillCurrent()) setSessionToken(screen, token);
}
