// At start and after every change of the token: check the token's account, or sign out.
import type { UserProfile } from '../../screen/types';
import type { SessionScreen } from './sessionState';
import { endSession } from './endSession';
import { requestProfile } from './profileRequest';
import { isSessionToken } from './sessionToken';
import { sameEpoch } from '../../lib/epoch';
import { sessionConsoleLabels, sessionTexts } from './texts';

export interface SessionLoaderDeps {
  confirmCheckoutFromUrl(token?: string): Promise<boolean>;
  refreshProfile(token?: string): Promise<UserProfile | null>;
}

export async function loadSession(screen: SessionScreen, deps: SessionLoaderDeps): Promise<void> {
  const { token } = screen.state;
  // The token changed again before this check could start (a logout pressed at once): it is not
  // this check's to act on.
  if (!isSessionToken(screen, token)) return;
  if (!token) {
    screen.set.setUser(null);
    return;
  }

  const stillCurrent = sameEpoch(screen.refs.sessionEpoch);
  let user: UserProfile;
  try {
    user = await requestProfile(token);
  } catch (error) {
    if (!stillCurrent()) return;
    console.error(sessionConsoleLabels.loadProfile, error);
    await endSession(screen, sessionTexts.sessionExpired);
    return;
  }

  if (!stillCurrent()) return;
  screen.set.setUser(user);
  screen.set.setStatusText(sessionTexts.connectedAs(user.email));
  await deps.confirmCheckoutFromUrl(token);
  if (stillCurrent()) await deps.refreshProfile(token);
}
