// The account session: signing in or up, the remembered sign-in, the profile, logging out.
export { createSessionOps, type SessionOps } from './sessionOps';
export { refreshProfile } from './refreshProfile';
export { beginTokenReadAtStart } from './startupRestore';
export { AccountPanel } from './AccountPanel';
export { useSessionEffects } from './useSessionEffects';
export {
  initialSessionState,
  useSessionState,
  type SessionRefs,
  type SessionScreen,
  type SessionState,
} from './sessionState';
