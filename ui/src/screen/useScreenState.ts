// The one screen's state and refs: each feature's part from its own hook, and the status line.
import { useAgesState } from '../features/ages';
import { useCreditsState } from '../features/credits';
import { useDemoState } from '../features/demo';
import { usePhotoState } from '../features/photo';
import { useResultsState } from '../features/results';
import { useRunState } from '../features/run';
import { useSessionState } from '../features/session';
import { useStatusLine } from './statusLine';
import type { Screen } from './types';

export function useScreenState(): Screen {
  const status = useStatusLine();
  const ages = useAgesState();
  const photo = usePhotoState();
  const results = useResultsState();
  const run = useRunState();
  const session = useSessionState();
  const credits = useCreditsState();
  const demo = useDemoState();
  return {
    state: {
      ...status.state,
      ...ages.state,
      ...photo.state,
      ...results.state,
      ...run.state,
      ...session.state,
      ...credits.state,
      ...demo.state,
    },
    set: {
      ...status.set,
      ...ages.set,
      ...photo.set,
      ...results.set,
      ...run.set,
      ...session.set,
      ...credits.set,
      ...demo.set,
    },
    refs: { ...photo.refs, ...run.refs, ...session.refs, ...credits.refs },
  };
}
