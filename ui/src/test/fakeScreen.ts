// A screen without React: setters write one live state (functional updates included), and
// `screen()` hands out the state of "the render of this moment", as AppScreen does.
import { initialAgesState } from '../features/ages';
import { initialCreditsState } from '../features/credits';
import { initialDemoState } from '../features/demo';
import { initialPhotoState } from '../features/photo';
import { initialResultsState } from '../features/results';
import { initialRunState } from '../features/run';
import { initialSessionState } from '../features/session';
import { initialStatusLine } from '../screen/statusLine';
import type { Screen, ScreenRefs, ScreenSetters, ScreenState } from '../screen/types';

const initialScreenState: ScreenState = {
  ...initialStatusLine,
  ...initialAgesState,
  ...initialPhotoState,
  ...initialResultsState,
  ...initialRunState,
  ...initialSessionState,
  ...initialCreditsState,
  ...initialDemoState,
};

export interface FakeScreen {
  /** The live state, as the next render would see it. */
  readonly state: ScreenState;
  refs: ScreenRefs;
  /** A Screen bound to a copy of the state of this moment. */
  screen(): Screen;
  /** Every value a key was set to, in order. */
  history<K extends keyof ScreenState>(key: K): ScreenState[K][];
}

export function createFakeScreen(overrides: Partial<ScreenState> = {}): FakeScreen {
  const state: ScreenState = { ...initialScreenState, ...overrides };
  const written = new Map<keyof ScreenState, unknown[]>();
  const set = {} as Record<string, (value: unknown) => void>;
  for (const key of Object.keys(initialScreenState) as Array<keyof ScreenState>) {
    const name = `set${key[0].toUpperCase()}${key.slice(1)}`;
    set[name] = (value: unknown) => {
      const next = typeof value === 'function' ? (value as (previous: unknown) => unknown)(state[key]) : value;
      (state as unknown as Record<string, unknown>)[key] = next;
      written.set(key, [...(written.get(key) ?? []), next]);
    };
  }
  const refs: ScreenRefs = {
    fileInput: { current: null },
    currentRun: { current: null },
    lastConfirmedSessionId: { current: '' },
    pollingActive: { current: null },
    sessionEpoch: { current: 0 },
    signOutEpoch: { current: 0 },
    sessionToken: { current: state.token },
    cropEpoch: { current: 0 },
  };
  return {
    state,
    refs,
    screen: () => ({ state: { ...state }, set: set as unknown as ScreenSetters, refs }),
    history: (key) => (written.get(key) ?? []) as never,
  };
}
