// The screen that the operations hold: made once, its `state` always that of the latest render.
import { useLayoutEffect, useRef, useState } from 'react';
import type { Screen, ScreenRefs, ScreenSetters, ScreenState } from './types';

export function useLiveScreen(state: ScreenState, set: ScreenSetters, refs: ScreenRefs): Screen {
  const latest = useRef(state);
  // Handlers and effects run after the commit, so they read the state on view.
  useLayoutEffect(() => {
    latest.current = state;
  });
  const [live] = useState<Screen>(() => ({
    get state() {
      return latest.current;
    },
    set,
    refs,
  }));
  return live;
}
