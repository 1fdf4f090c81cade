// Buying credits: the dialog of the packs, the checkout window and the balance watch.
export { createCreditsOps, type CreditsOps } from './creditsOps';
export { CreditsDialog } from './CreditsDialog';
export {
  initialCreditsState,
  useCreditsState,
  type CreditsRefs,
  type CreditsScreen,
  type CreditsState,
} from './creditsState';
