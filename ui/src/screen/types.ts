// The one screen's state, references and records, shared by every operation module.
import type { Dispatch, MutableRefObject, RefObject, SetStateAction } from 'react';

export type AgeMode = 'automatic' | 'custom';
export type AuthMode = 'login' | 'register';

export interface UserProfile {
  email: string;
  credits: number;
}

export interface ResultRecord {
  id: string;
  age: number;
  imageUrl: string;
  filePath?: string;
  filename: string;
}

export interface Progress {
  completed: number;
  total: number;
  activeIndex: number;
}

export interface PixelRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface ScreenState {
  currentAge: number;
  ageMode: AgeMode;
  customAgesText: string;
  croppedFile: File | null;
  previewUrl: string;
  results: ResultRecord[];
  isGenerating: boolean;
  isSaving: boolean;
  statusText: string;
  progress: Progress;
  cropModalOpen: boolean;
  sourceUrl: string;
  crop: { x: number; y: number };
  zoom: number;
  croppedAreaPixels: PixelRect | null;
  authMode: AuthMode;
  email: string;
  password: string;
  authBusy: boolean;
  rememberMe: boolean;
  token: string;
  user: UserProfile | null;
  creditsModalOpen: boolean;
  demoIndex: number;
}

export const initialScreenState: ScreenState = {
  currentAge: 24,
  ageMode: 'automatic',
  customAgesText: '60 80 100',
  croppedFile: null,
  previewUrl: '',
  results: [],
  isGenerating: false,
  isSaving: false,
  statusText: 'Ready.',
  progress: { completed: 0, total: 0, activeIndex: 0 },
  cropModalOpen: false,
  sourceUrl: '',
  crop: { x: 0, y: 0 },
  zoom: 1,
  croppedAreaPixels: null,
  authMode: 'login',
  email: '',
  password: '',
  authBusy: false,
  rememberMe: false,
  token: '',
  user: null,
  creditsModalOpen: false,
  demoIndex: 0,
};

// setCurrentAge, setAgeMode, ... : React state setters, so functional updates work on the latest value.
export type ScreenSetters = {
  [K in keyof ScreenState as `set${Capitalize<K & string>}`]: Dispatch<SetStateAction<ScreenState[K]>>;
};

// A generation run in progress: its stop signal and the handle that aborts its request in flight.
export interface GenerationRun {
  stopRequested: boolean;
  abortRequest: AbortController | null;
}

// A credit poll in progress, known by its identity: the poll of one purchase.
export interface CreditPoll {
  baseline: number;
  token: string;
}

export interface ScreenRefs {
  fileInput: RefObject<HTMLInputElement | null>;
  currentRun: MutableRefObject<GenerationRun | null>;
  lastConfirmedSessionId: MutableRefObject<string>;
  // The credit poll running, or none. Whatever ends or changes the session takes it away; a poll
  // that no longer finds itself here stops and leaves the reference to the next one.
  pollingActive: MutableRefObject<CreditPoll | null>;
  // Raised whenever the session in force changes (a sign-in, a sign-out): a request started under
  // an older value answers for an account check that is over and must not put its account on screen.
  sessionEpoch: MutableRefObject<number>;
  // Raised by every sign-out (logout, a failed session load): what an operation started before it
  // would still open or show belongs to an account that has left the screen.
  signOutEpoch: MutableRefObject<number>;
  // The token of the session in force, set together with `token` but at once (session/sessionToken.ts).
  sessionToken: MutableRefObject<string>;
  // Raised by every start of a crop and by whatever ends one (Cancel, another file, Reset): a crop
  // that finishes under an older value has been given up and changes nothing.
  cropEpoch: MutableRefObject<number>;
}

// What every operation receives: the state of the render it was started from, the setters and the refs.
export interface Screen {
  state: ScreenState;
  set: ScreenSetters;
  refs: ScreenRefs;
}
