// The one screen's state, references and records: each feature's part, and the records they share.
import type { AgesState } from '../features/ages';
import type { CreditsRefs, CreditsState } from '../features/credits';
import type { DemoState } from '../features/demo';
import type { PhotoRefs, PhotoState } from '../features/photo';
import type { ResultsState } from '../features/results';
import type { RunRefs, RunState } from '../features/run';
import type { SessionRefs, SessionState } from '../features/session';
import type { StatusLineState } from './statusLine';
import type { Setters } from './useSlice';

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

// The one screen's state: each feature's part, and the status line they all write to.
export type ScreenState = StatusLineState &
  AgesState &
  PhotoState &
  ResultsState &
  RunState &
  SessionState &
  CreditsState &
  DemoState;

// setCurrentAge, setAgeMode, ... : React state setters, so functional updates work on the latest value.
export type ScreenSetters = Setters<ScreenState>;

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

export type ScreenRefs = PhotoRefs & RunRefs & SessionRefs & CreditsRefs;

// The whole screen, as AppScreen holds it; each feature is handed it as its own part (ScreenPart).
export interface Screen {
  state: ScreenState;
  set: ScreenSetters;
  refs: ScreenRefs;
}

/** The part of the screen one feature reads and writes: the named values, their setters and the named refs. */
export interface ScreenPart<K extends keyof ScreenState, R extends keyof ScreenRefs = never> {
  state: Pick<ScreenState, K>;
  set: Pick<ScreenSetters, `set${Capitalize<K>}`>;
  refs: Pick<ScreenRefs, R>;
}
