// The token of the session in force. The screen's `token` follows at its next render; the reference
// is set at once, so that a session check started in between can tell its token has been dropped.
import type { SessionScreen } from './sessionState';

export function setSessionToken({ set, refs }: SessionScreen, token: string): void {
  refs.sessionToken.current = token;
  set.setToken(token);
}

/** The token is still the one of the session in force. */
export function isSessionToken({ refs }: SessionScreen, token: string): boolean {
  return refs.sessionToken.current === token;
}
