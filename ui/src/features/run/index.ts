// A generation run: one request per output age, its progress, Stop and Reset.
export { createRunOps, type RunOps } from './runOps';
export type { RunDeps } from './generateAgedImages';
export { endRunAtSignOut } from './endRunAtSignOut';
export { ProgressBox } from './ProgressBox';
export { isRunOnView, statusPillText } from './progress';
export { RunButtons } from './RunButtons';
export { initialRunState, useRunState, type RunRefs, type RunScreen, type RunState } from './runState';
