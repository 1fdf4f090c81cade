import type { RunScreen } from './runState';
import { generateAgedImages, type RunDeps } from './generateAgedImages';
import { resetAll } from './resetAll';
import { stopGeneration } from './stopGeneration';

export interface RunOps {
  generateAgedImages(): Promise<void>;
  stopGeneration(): void;
  resetAll(): void;
}

export function createRunOps(screen: RunScreen, deps: RunDeps): RunOps {
  return {
    generateAgedImages: () => generateAgedImages(screen, deps),
    stopGeneration: () => stopGeneration(screen),
    resetAll: () => resetAll(screen),
  };
}
