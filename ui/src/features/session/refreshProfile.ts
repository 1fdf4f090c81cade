// Fetch the profile again and put it on the account card; never signs out, never sets the status.
import type { UserProfile } from '../../screen/types';
import type { SessionScreen } from './sessionState';
import { ProfileRefused, requestProfile } from './profileRequest';
import { sameEpoch } from '../../lib/epoch';
import { sessionConsoleLabels } from './texts';

export async function refreshProfile(screen: SessionScreen, token?: string): Promise<UserProfile | null> {
  const useToken = token || screen.state.token;
  if (!useToken) return null;
  const stillCurrent = sameEpoch(screen.refs.sessionEpoch);
  try {
    const user = await requestProfile(useToken);
    if (!stillCurrent()) return null;
    screen.set.setUser(user);
    return user;
  } catch (error) {
    if (!(error instanceof ProfileRefused)) console.error(sessionConsoleLabels.refreshProfile, error);
    return null;
  }
}
