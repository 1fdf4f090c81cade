import { saveDialog, writeFileBytes } from '../../native/bridge';
import type { ResultRecord } from '../../screen/types';
import type { ResultsScreen } from './resultsState';
import { chosenPath } from './dialogAnswer';
import { downloadImage } from './downloadImage';
import { exportName } from './exportNames';
import { resultConsoleLabels, resultTexts, saveImageDialog } from './texts';

/** "Save as...": one image through the save dialog. Sets no busy flag; never rejects. */
export async function saveOneResult({ set }: ResultsScreen, record: ResultRecord): Promise<void> {
  try {
    const path = chosenPath(await saveDialog({ ...saveImageDialog, defaultPath: exportName(record) }));
    if (!path) return;
    const bytes = await downloadImage(record.imageUrl, resultTexts.retrieveFailedStatus);
    await writeFileBytes(path, bytes);
    set.setStatusText(resultTexts.imageSaved(path));
  } catch (error) {
    console.error(resultConsoleLabels.save, error);
    window.alert(resultTexts.saveImageFailed);
  }
}
