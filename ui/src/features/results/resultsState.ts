// The results' part of the screen: the generated images and whether an export is under way.
import type { ResultRecord, ScreenPart } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface ResultsState {
  results: ResultRecord[];
  isSaving: boolean;
}

export const initialResultsState: ResultsState = { results: [], isSaving: false };

export const useResultsState = () => useSlice(initialResultsState);

/** What the results' operations read and write: their part and the status line. */
export type ResultsScreen = ScreenPart<keyof ResultsState | 'statusText'>;
