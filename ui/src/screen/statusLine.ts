// The status line: the one text every feature writes its news to.
import { useSlice } from './useSlice';

export interface StatusLineState {
  statusText: string;
}

export const initialStatusLine: StatusLineState = { statusText: 'Ready.' };

export const useStatusLine = () => useSlice(initialStatusLine);
