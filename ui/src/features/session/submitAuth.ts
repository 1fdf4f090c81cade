// The sign-in form's submit: sign in or register, keep the remember choice, show the account.
import { clearToken, storeToken } from '../../native/tokenStore';
import type { SessionScreen } from './sessionState';
import { requestSignIn } from './authRequest';
import { setRememberFlag } from './rememberFlag';
import { changeSession } from './changeSession';
import { setSessionToken } from './sessionToken';
import { sessionConsoleLabels, sessionTexts } from './texts';

async function keepRememberChoice(remember: boolean, token: string): Promise<void> {
  if (remember) await storeToken(token);
  else await clearToken();
  setRememberFlag(remember);
}

function failureMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export async function submitAuth(screen: SessionScreen): Promise<void> {
  const { state, set, refs } = screen;
  const email = state.email.trim();
  if (email === '' || state.password.trim() === '') {
    window.alert(sessionTexts.enterEmailAndPassword);
    return;
  }

  set.setAuthBusy(true);
  try {
    const signedIn = await requestSignIn(state.authMode, email, state.password);
    // A new session begins: account checks still due for an earlier one must not replace it.
    changeSession(refs);
    await keepRememberChoice(state.rememberMe, signedIn.token);
    setSessionToken(screen, signedIn.token);
    set.setUser(signedIn.user);
    set.setPassword('');
    set.setStatusText(
      state.authMode === 'login'
        ? sessionTexts.connectedAs(signedIn.user.email)
        : sessionTexts.accountCreatedFor(signedIn.user.email),
    );
  } catch (error) {
    console.error(sessionConsoleLabels.auth, error);
    window.alert(failureMessage(error));
  } finally {
    set.setAuthBusy(false);
  }
}
