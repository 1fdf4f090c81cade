// The account card's "Logout".
import type { SessionScreen } from './sessionState';
import { endSession } from './endSession';
import { sessionTexts } from './texts';

export async function logout(screen: SessionScreen): Promise<void> {
  const { set } = screen;
  set.setPassword('');
  set.setAuthMode('login');
  await endSession(screen, sessionTexts.disconnected);
}
