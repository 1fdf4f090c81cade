// A generation run: one request per output age, its progress, Stop and Reset.
export { createRunOps, type RunOps } from './runOps';
export type { RunDeps } from './generateAgedImages';
export { ProgressBox } from './ProgressBox';
export { isRunOnView, statusPillText } from './progress';
export { RunButtons } from './RunButtons';
