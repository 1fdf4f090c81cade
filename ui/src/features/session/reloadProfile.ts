// The account card's "Refresh profile".
import type { UserProfile } from '../../screen/types';
import type { SessionScreen } from './sessionState';
import { sameEpoch } from '../../lib/epoch';
import { sessionTexts } from './texts';

export interface ReloadProfileDeps {
  confirmCheckoutFromUrl(token?: string): Promise<boolean>;
  refreshProfile(token?: string): Promise<UserProfile | null>;
}

export async function reloadProfile(screen: SessionScreen, deps: ReloadProfileDeps): Promise<void> {
  const { token } = screen.state;
  if (!token) {
    screen.set.setStatusText(sessionTexts.pleaseSignInFirst);
    return;
  }
  const stillCurrent = sameEpoch(screen.refs.sessionEpoch);
  await deps.confirmCheckoutFromUrl(token);
  // After a sign-out meanwhile the account is not fetched again, and "Disconnected." stays on view.
  if (!stillCurrent()) return;
  await deps.refreshProfile(token);
  if (stillCurrent()) screen.set.setStatusText(sessionTexts.profileReloaded);
}
