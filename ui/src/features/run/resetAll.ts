import { startNewEpoch } from '../../lib/epoch';
import { initialAgesState } from '../ages';
import type { RunScreen } from './runState';
import { detachRun } from './detachRun';
import { runTexts } from './texts';

/** Reset: the Configuration panel and the results back to their first state; the account stays. */
export function resetAll({ state, set, refs }: RunScreen): void {
  for (const url of [state.previewUrl, state.sourceUrl]) {
    if (url) URL.revokeObjectURL(url);
  }
  detachRun(refs);
  startNewEpoch(refs.cropEpoch);

  set.setCurrentAge(initialAgesState.currentAge);
  set.setAgeMode(initialAgesState.ageMode);
  set.setCustomAgesText(initialAgesState.customAgesText);
  set.setCroppedFile(null);
  set.setPreviewUrl('');
  set.setSourceUrl('');
  set.setResults([]);
  set.setStatusText(runTexts.resetDone);
  set.setCropModalOpen(false);
  set.setCrop({ x: 0, y: 0 });
  set.setZoom(1);
  set.setCroppedAreaPixels(null);
  set.setProgress({ completed: 0, total: 0, activeIndex: 0 });
  if (refs.fileInput.current) refs.fileInput.current.value = '';
}
