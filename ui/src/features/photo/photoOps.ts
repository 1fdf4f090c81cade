// Choosing a photo, following the crop frame, and confirming or cancelling the crop.
import type { ChangeEvent } from 'react';
import { sameEpoch, startNewEpoch } from '../../lib/epoch';
import type { PixelRect } from '../../screen/types';
import type { PhotoScreen } from './photoState';
import { loadCropComponent } from './cropComponent';
import { cropToPng } from './cropToPng';
import { croppedFileName, photoTexts, pngType } from './texts';

export interface PhotoOps {
  onFileChosen(event: ChangeEvent<HTMLInputElement>): void;
  onCropComplete(croppedArea: PixelRect, croppedAreaPixels: PixelRect): void;
  confirmCrop(): Promise<void>;
  cancelCrop(): void;
}

function releaseObjectUrl(url: string): void {
  if (url) URL.revokeObjectURL(url);
}

export function createPhotoOps(screen: PhotoScreen): PhotoOps {
  const { set, refs } = screen;

  function onFileChosen(event: ChangeEvent<HTMLInputElement>): void {
    const file = event.target.files?.[0];
    if (!file) return;
    void loadCropComponent().catch(() => {});
    startNewEpoch(refs.cropEpoch);
    releaseObjectUrl(screen.state.sourceUrl);
    set.setSourceUrl(URL.createObjectURL(file));
    set.setCrop({ x: 0, y: 0 });
    set.setZoom(1);
    set.setCroppedAreaPixels(null);
    set.setCropModalOpen(true);
    set.setStatusText(photoTexts.cropPrompt);
  }

  function onCropComplete(_croppedArea: PixelRect, croppedAreaPixels: PixelRect): void {
    set.setCroppedAreaPixels(croppedAreaPixels);
  }

  async function confirmCrop(): Promise<void> {
    const { sourceUrl, croppedAreaPixels, previewUrl } = screen.state;
    if (!sourceUrl || !croppedAreaPixels) {
      window.alert(photoTexts.cropNotPossible);
      return;
    }
    startNewEpoch(refs.cropEpoch);
    const stillWanted = sameEpoch(refs.cropEpoch);
    try {
      const png = await cropToPng(sourceUrl, croppedAreaPixels);
      // Cancelled, or replaced by another crop, while encoding.
      if (!stillWanted()) return;
      const file = new File([png], croppedFileName, { type: pngType });
      releaseObjectUrl(previewUrl);
      set.setCroppedFile(file);
      set.setPreviewUrl(URL.createObjectURL(file));
      set.setResults([]);
      set.setCropModalOpen(false);
      set.setStatusText(photoTexts.cropped);
    } catch (error) {
      console.error(photoTexts.cropErrorLabel, error);
      if (stillWanted()) window.alert(photoTexts.cropFailed);
    }
  }

  function cancelCrop(): void {
    startNewEpoch(refs.cropEpoch);
    set.setCropModalOpen(false);
    const { sourceUrl } = screen.state;
    if (sourceUrl) {
      releaseObjectUrl(sourceUrl);
      set.setSourceUrl('');
    }
    if (refs.fileInput.current) refs.fileInput.current.value = '';
  }

  return { onFileChosen, onCropComplete, confirmCrop, cancelCrop };
}
