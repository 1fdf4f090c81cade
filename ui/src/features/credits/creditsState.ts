// The credits' part of the screen: the credits dialog, the balance watch and the last confirmed checkout.
import { useRef, type MutableRefObject } from 'react';
import type { CreditPoll, ScreenPart } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface CreditsState {
  creditsModalOpen: boolean;
}

export const initialCreditsState: CreditsState = { creditsModalOpen: false };

export interface CreditsRefs {
  lastConfirmedSessionId: MutableRefObject<string>;
  // The credit poll running, or none. Whatever ends or changes the session takes it away; a poll
  // that no longer finds itself here stops and leaves the reference to the next one.
  pollingActive: MutableRefObject<CreditPoll | null>;
}

export function useCreditsState() {
  const refs: CreditsRefs = { lastConfirmedSessionId: useRef(''), pollingActive: useRef<CreditPoll | null>(null) };
  return { ...useSlice(initialCreditsState), refs };
}

/** What the credits' operations and views read and write: their part and the status line; the account they buy for. */
export type CreditsScreen = ScreenPart<
  keyof CreditsState | 'statusText' | 'token' | 'user',
  keyof CreditsRefs | 'sessionEpoch' | 'signOutEpoch'
>;
