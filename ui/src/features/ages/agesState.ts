// The ages' part of the screen: the current age, the age mode and the custom ages as typed.
import type { AgeMode, ScreenPart } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface AgesState {
  currentAge: number;
  ageMode: AgeMode;
  customAgesText: string;
}

export const initialAgesState: AgesState = {
  currentAge: 24,
  ageMode: 'automatic',
  customAgesText: '60 80 100',
};

export const useAgesState = () => useSlice(initialAgesState);

/** What the age fields read and write. */
export type AgesScreen = ScreenPart<keyof AgesState>;
