// The account session's operations.
import type { UserProfile } from '../../screen/types';
import type { SessionScreen } from './sessionState';
import { logout } from './logout';
import { refreshProfile } from './refreshProfile';
import { reloadProfile } from './reloadProfile';
import { loadSession } from './sessionLoader';
import { restoreRememberedSession } from './startupRestore';
import { submitAuth } from './submitAuth';

export interface SessionDeps {
  confirmCheckoutFromUrl(token?: string): Promise<boolean>;
}

export interface SessionOps {
  submitAuth(): Promise<void>;
  restoreRememberedSession(): Promise<void>;
  loadSession(): Promise<void>;
  refreshProfile(token?: string): Promise<UserProfile | null>;
  reloadProfile(): Promise<void>;
  logout(): Promise<void>;
}

export function createSessionOps(screen: SessionScreen, deps: SessionDeps): SessionOps {
  const refresh = (token?: string) => refreshProfile(screen, token);
  const withProfile = { confirmCheckoutFromUrl: deps.confirmCheckoutFromUrl, refreshProfile: refresh };
  return {
    submitAuth: () => submitAuth(screen),
    restoreRememberedSession: () => restoreRememberedSession(screen),
    loadSession: () => loadSession(screen, withProfile),
    refreshProfile: refresh,
    reloadProfile: () => reloadProfile(screen, withProfile),
    logout: () => logout(screen),
  };
}
