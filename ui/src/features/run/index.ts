export { createRunOps, type RunOps } from './runOps';
export type { RunDeps } from './generateAgedImages';
export { preloadImage } from './preloadImage';
export { endRunAtSignOut } from './endRunAtSignOut';
