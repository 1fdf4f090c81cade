// The start-up restore (once, also under a double mount) and the session loader (at mount and on every token).
import { useEffect, useRef } from 'react';
import type { SessionOps } from './sessionOps';

export function useSessionEffects(token: string, session: SessionOps): void {
  const restoreStarted = useRef(false);
  useEffect(() => {
    if (restoreStarted.current) return;
    restoreStarted.current = true;
    void session.restoreRememberedSession();
  }, [session]);

  useEffect(() => {
    // The operations read the latest state, so the loader checks the token of this render.
    void session.loadSession();
  }, [token, session]);
}
