// The generation run: one "/age" request per target age, in order, each after the pause.
import { requestPauseMs } from '../../constants';
import { sleep } from '../../lib/sleep';
import type { GenerationRun, ResultRecord, UserProfile } from '../../screen/types';
import type { RunScreen } from './runState';
import {
  creditsAfterImage,
  failureMessage,
  meansNoCredits,
  pictureAddress,
  resultRecord,
  type AgeAnswerBody,
} from './ageAnswer';
import { detachRun } from './detachRun';
import { preloadImage } from './preloadImage';
import { isAbort, requestAge } from './requestAge';
import { runConsoleLabels, runTexts } from './texts';

export interface RunDeps {
  refreshProfile(token?: string): Promise<UserProfile | null>;
  /** The target ages on the screen when the run starts. */
  outputAges(): number[];
}

/** How the loop over the ages ended, other than by a failure. */
type LoopEnd = 'done' | 'stopped' | 'noCredits';

/** What a run took at its start and holds to its end. */
interface RunContext {
  screen: RunScreen;
  run: GenerationRun;
  token: string;
  photo: File;
  ages: number[];
  credits: number;
  kept: ResultRecord[];
  /** The run is current (no new run, Reset or sign-out since): it may change the screen. */
  onScreen(): boolean;
  /** Stop was pressed, or the run was detached. */
  ended(): boolean;
}

export async function generateAgedImages(screen: RunScreen, deps: RunDeps): Promise<void> {
  const context = startRun(screen, deps.outputAges());
  if (!context) return;
  try {
    const end = await runAges(context);
    await finish(context, end, deps);
  } catch (error) {
    fail(context, error);
  } finally {
    close(context);
  }
}

/** The guards, in order, then the start; none when a guard ended the operation. */
function startRun(screen: RunScreen, ages: number[]): RunContext | null {
  const { state, set, refs } = screen;
  if (!state.token || !state.user) {
    window.alert(runTexts.signInFirst);
    return null;
  }
  if (state.user.credits <= 0) {
    set.setCreditsModalOpen(true);
    set.setStatusText(runTexts.noCredits);
    return null;
  }
  if (!state.croppedFile) {
    window.alert(runTexts.addPhotoFirst);
    return null;
  }
  if (ages.length === 0) {
    window.alert(runTexts.noOutputAges);
    return null;
  }

  detachRun(refs);
  const run: GenerationRun = { stopRequested: false, abortRequest: null };
  refs.currentRun.current = run;

  set.setIsGenerating(true);
  set.setResults([]);
  set.setProgress({ completed: 0, total: ages.length, activeIndex: 1 });
  set.setStatusText(runTexts.preparing);

  return {
    screen,
    run,
    token: state.token,
    photo: state.croppedFile,
    ages: [...ages],
    credits: state.user.credits,
    kept: [],
    onScreen: () => refs.currentRun.current === run,
    ended: () => run.stopRequested,
  };
}

async function runAges(context: RunContext): Promise<LoopEnd> {
  const {
    screen: { set },
    ages,
  } = context;
  const total = ages.length;
  for (let i = 0; i < total; i++) {
    if (context.credits <= 0) {
      if (context.onScreen()) {
        set.setCreditsModalOpen(true);
        set.setStatusText(runTexts.creditsExhausted);
      }
      return 'noCredits';
    }

    if (context.onScreen()) {
      set.setProgress({ completed: i, total, activeIndex: i + 1 });
      set.setStatusText(runTexts.waiting(i + 1, total));
    }
    await sleep(requestPauseMs);
    if (context.ended()) return 'stopped';
    if (context.onScreen()) set.setStatusText(runTexts.processing(i + 1, total));

    const end = await makeImage(context, i);
    if (end) return end;
    if (context.ended()) return 'stopped';
  }
  return 'done';
}

/** Requests, loads and records the image of the age at position i; an end when the loop must leave. */
async function makeImage(context: RunContext, i: number): Promise<LoopEnd | null> {
  const {
    screen: { set },
    run,
    token,
    photo,
    ages,
  } = context;
  const age = ages[i];
  let answer;
  try {
    answer = await requestAge({ run, token, photo, age });
  } catch (error) {
    if (isAbort(error)) return 'stopped';
    throw error;
  }
  // Detached meanwhile (a new run, Reset, a sign-out): the answer changes nothing.
  if (!context.onScreen()) return 'stopped';

  if (!answer.ok) {
    console.error(runConsoleLabels.ageApiError, answer.status, answer.body);
    if (!meansNoCredits(answer.status, answer.body)) {
      throw new Error(failureMessage(answer.body, runTexts.backendError(age)));
    }
    if (context.onScreen()) {
      set.setCreditsModalOpen(true);
      set.setStatusText(runTexts.creditsRequired);
      set.setUser((user) => (user ? { ...user, credits: 0 } : user));
    }
    return 'noCredits';
  }

  // The service's keys with the types it gives them.
  const body = (answer.body ?? {}) as AgeAnswerBody;
  const imageUrl = pictureAddress(body.image_url, i, Date.now());
  await preloadImage(imageUrl);
  const record = resultRecord(body, age, imageUrl);
  const credits = creditsAfterImage(body, context.credits);
  context.credits = credits;
  if (!context.onScreen()) return null;

  set.setUser((user) => (user ? { ...user, credits } : user));
  context.kept.push(record);
  set.setResults((results) => [...results, record]);
  set.setProgress({ completed: i + 1, total: ages.length, activeIndex: Math.min(i + 2, ages.length) });
  return null;
}

/** The final text, then the account as the service has it now. */
async function finish(context: RunContext, end: LoopEnd, deps: RunDeps): Promise<void> {
  if (!context.onScreen()) return;
  const { set } = context.screen;
  const kept = context.kept.length;
  if (context.run.stopRequested) set.setStatusText(runTexts.stoppedKept(kept));
  else if (end === 'done') set.setStatusText(kept > 0 ? runTexts.finished(kept) : runTexts.noImage);

  try {
    await deps.refreshProfile(context.token);
  } catch {
    // The account on view stays as it was.
  }
}

function fail(context: RunContext, error: unknown): void {
  console.error(runConsoleLabels.generateError, error);
  if (!context.onScreen()) return;
  context.screen.set.setStatusText(runTexts.errorStatus);
  window.alert(runTexts.errorAlert);
}

function close({ screen: { set, refs }, run }: RunContext): void {
  if (refs.currentRun.current !== run) return;
  run.abortRequest = null;
  refs.currentRun.current = null;
  set.setIsGenerating(false);
}
