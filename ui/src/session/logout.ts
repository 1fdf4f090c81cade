// The account card's "Logout".
import type { Screen } from '../screen/types';
import { endSession } from './endSession';
import { sessionTexts } from './texts';

export async function logout(screen: Screen): Promise<void> {
  const { set, refs } = screen;
  set.setPassword('');
  set.setAuthMode('login');
  // Ends a credit poll in progress.
  refs.pollingActive.current = false;
  await endSession(screen, sessionTexts.disconnected);
}
