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
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    void session.loadSession();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [token]);
}
