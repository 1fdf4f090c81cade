// The photo's part of the screen: the cropped photo and its preview, the crop dialog and its frame.
import { useRef, type MutableRefObject, type RefObject } from 'react';
import type { PixelRect, ScreenPart } from '../../screen/types';
import { useSlice } from '../../screen/useSlice';

export interface PhotoState {
  croppedFile: File | null;
  previewUrl: string;
  cropModalOpen: boolean;
  sourceUrl: string;
  crop: { x: number; y: number };
  zoom: number;
  croppedAreaPixels: PixelRect | null;
}

export const initialPhotoState: PhotoState = {
  croppedFile: null,
  previewUrl: '',
  cropModalOpen: false,
  sourceUrl: '',
  crop: { x: 0, y: 0 },
  zoom: 1,
  croppedAreaPixels: null,
};

export interface PhotoRefs {
  fileInput: RefObject<HTMLInputElement | null>;
  // Raised by every start of a crop and by whatever ends one (Cancel, another file, Reset): a crop
  // that finishes under an older value has been given up and changes nothing.
  cropEpoch: MutableRefObject<number>;
}

export function usePhotoState() {
  const refs: PhotoRefs = { fileInput: useRef<HTMLInputElement | null>(null), cropEpoch: useRef(0) };
  return { ...useSlice(initialPhotoState), refs };
}

/** What the photo's operations and views read and write: their part, the status line, and the results a new crop empties. */
export type PhotoScreen = ScreenPart<keyof PhotoState | 'statusText' | 'results', keyof PhotoRefs>;
