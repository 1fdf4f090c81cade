// The account card's "Logout".
import type { Screen } from '../../screen/types';
import { endSession } from './endSession';
import { sessionTexts } from './texts';

export async function logout(screen: Screen): Promise<void> {
  const { set } = screen;
  set.setPassword('');
  set.setAuthMode('login');
  await endSession(screen, sessionTexts.disconnected);
}
