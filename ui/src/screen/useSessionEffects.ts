// The start-up restore (once, also under a double mount) and the session loader (at mount and on every token).
import { useEffect, useRef } from 'react';
import type { SessionOps } from '../session/sessionOps';

export function useSessionEffects(token: string, session: SessionOps): void {
  const restoreStarted = useRef(false);
  useEffect(() => {
    if (restoreStarted.current) return;
    restoreStarted.current = true;
    void session.restoreRememberedSession();
    // The ops of the first render are the ones that restore.
  }, []);

  useEffect(() => {
    // Each render's ops carry that render's token: the loader runs with the ops of the render that changed it.
    void session.loadSession();
  }, [token]);
}
