// Shared set-up of the run tests: a signed-in screen with a cropped photo, a fake "/age" and
// picture loads the test controls.
import { vi } from 'vitest';
import { createRunOps } from '../features/run/runOps';
import type { ScreenState, UserProfile } from '../screen/types';
import { createFakeScreen } from './fakeScreen';
import { installFakeService, type FakeAnswer, type RecordedRequest } from './fakeService';

export const photo = new File([new Uint8Array([137, 80, 78, 71])], 'cropped-portrait.png', { type: 'image/png' });
export const imageHost = 'https://images.test/out';
export const signedIn: Partial<ScreenState> = {
  token: 'token-1',
  user: { email: 'ada@example.com', credits: 10 },
  croppedFile: photo,
};

/** The `age` field of a recorded "/age" request. */
export function sentAge(request: RecordedRequest): string {
  const part = request.form?.find(([name]) => name === 'age');
  return part ? String(part[1]) : '';
}

/** A full answer for the requested age, with `extra` keys laid over it. */
export function imageAnswer(request: RecordedRequest, extra: Record<string, unknown> = {}): FakeAnswer {
  const age = sentAge(request);
  return {
    json: {
      image_url: `${imageHost}/aged-${age}.png`,
      age: Number(age),
      file_path: `/srv/out/aged-${age}.png`,
      filename: `aged-${age}.png`,
      ...extra,
    },
  };
}

export interface RunSetup {
  ages?: number[];
  state?: Partial<ScreenState>;
  refreshed?: UserProfile | null;
}

export function setUpRun({ ages = [60, 80, 100], state = {}, refreshed = null }: RunSetup = {}) {
  const service = installFakeService();
  service.route('POST /age', (request) => imageAnswer(request));
  const fake = createFakeScreen({ ...signedIn, ...state });
  const refreshProfile = vi.fn(async () => refreshed);
  const opsOf = (outputAges = ages) => createRunOps(fake.screen(), { refreshProfile, outputAges: () => outputAges });
  const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
  const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
  return { service, fake, refreshProfile, opsOf, alert, consoleError };
}

/** Lets the run pass one pause and whatever follows it without waiting. */
export async function passPause(): Promise<void> {
  await vi.advanceTimersByTimeAsync(2000);
}

/** Runs every pause until the run has closed. */
export async function runToEnd(done: Promise<void>): Promise<void> {
  let closed = false;
  void done.then(() => (closed = true));
  for (let guard = 0; guard < 200 && !closed; guard++) await vi.advanceTimersByTimeAsync(1000);
  await done;
}
