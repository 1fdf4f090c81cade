// The run's part of the screen: whether a generation runs, its progress, and the run in progress.
import { useRef, type MutableRefObject } from 'react';
import type { AgesState } from '../ages';
import type { PhotoState } from '../photo';
import type { GenerationRun, Progress, ScreenPart } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface RunState {
  isGenerating: boolean;
  progress: Progress;
}

export const initialRunState: RunState = {
  isGenerating: false,
  progress: { completed: 0, total: 0, activeIndex: 0 },
};

export interface RunRefs {
  currentRun: MutableRefObject<GenerationRun | null>;
}

export function useRunState() {
  const refs: RunRefs = { currentRun: useRef<GenerationRun | null>(null) };
  return { ...useSlice(initialRunState), refs };
}

/**
 * What the run's operations and views read and write: their part, the status line and the results; the
 * photo, the account and its balance a run reads and spends; the photo and ages that Reset puts back.
 */
export type RunScreen = ScreenPart<
  | keyof RunState
  | 'statusText'
  | 'results'
  | 'isSaving'
  | 'token'
  | 'user'
  | 'creditsModalOpen'
  | keyof PhotoState
  | keyof AgesState,
  keyof RunRefs | 'sessionEpoch' | 'cropEpoch' | 'fileInput'
>;
