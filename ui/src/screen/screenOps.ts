// Every operation of the screen, made once for the screen's life.
import { outputAges } from '../features/ages';
import { createCreditsOps, type CreditsOps } from '../features/credits';
import { createPhotoOps, type PhotoOps } from '../features/photo';
import { createRunOps, type RunOps } from '../features/run';
import { createSessionOps, refreshProfile, type SessionOps } from '../features/session';
import type { Screen } from './types';

export interface ScreenOps {
  session: SessionOps;
  credits: CreditsOps;
  photo: PhotoOps;
  run: RunOps;
}

export function createScreenOps(screen: Screen): ScreenOps {
  // The credits refresh the profile through a callback; the session then confirms checkouts through the credits.
  const credits = createCreditsOps(screen, { refreshProfile: (token) => refreshProfile(screen, token) });
  const session = createSessionOps(screen, { confirmCheckoutFromUrl: credits.confirmCheckoutFromUrl });
  const run = createRunOps(screen, {
    refreshProfile: session.refreshProfile,
    outputAges: () => outputAges(screen.state.ageMode, screen.state.currentAge, screen.state.customAgesText),
  });
  return { session, credits, photo: createPhotoOps(screen), run };
}
