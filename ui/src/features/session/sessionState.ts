// The session's part of the screen: the sign-in form, the token in force and the signed-in profile.
import { useRef, type MutableRefObject } from 'react';
import type { AuthMode, ScreenPart, UserProfile } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface SessionState {
  authMode: AuthMode;
  email: string;
  password: string;
  authBusy: boolean;
  rememberMe: boolean;
  token: string;
  user: UserProfile | null;
}

export const initialSessionState: SessionState = {
  authMode: 'login',
  email: '',
  password: '',
  authBusy: false,
  rememberMe: false,
  token: '',
  user: null,
};

export interface SessionRefs {
  // Raised whenever the session in force changes (a sign-in, a sign-out): a request started under
  // an older value answers for an account check that is over and must not put its account on screen.
  sessionEpoch: MutableRefObject<number>;
  // Raised by every sign-out (logout, a failed session load): what an operation started before it
  // would still open or show belongs to an account that has left the screen.
  signOutEpoch: MutableRefObject<number>;
  // The token of the session in force, set together with `token` but at once (sessionToken.ts).
  sessionToken: MutableRefObject<string>;
}

export function useSessionState() {
  const refs: SessionRefs = {
    sessionEpoch: useRef(0),
    signOutEpoch: useRef(0),
    sessionToken: useRef(initialSessionState.token),
  };
  return { ...useSlice(initialSessionState), refs };
}

/**
 * What the session's operations and views read and write: their part and the status line; the credits
 * dialog that "Buy credits" opens, the credits' watch that a change of session stops, and the run that a
 * sign-out ends.
 */
export type SessionScreen = ScreenPart<
  keyof SessionState | 'statusText' | 'creditsModalOpen' | 'isGenerating',
  keyof SessionRefs | 'pollingActive' | 'lastConfirmedSessionId' | 'currentRun'
>;
