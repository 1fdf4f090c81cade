import { saveDialog, writeFileBytes } from '../../native/bridge';
import type { Screen } from '../../screen/types';
import { chosenPath } from './dialogAnswer';
import { exportEveryResult } from './exportEveryResult';
import { resultConsoleLabels, resultTexts, saveZipDialog } from './texts';

const zipExportTexts = {
  starting: resultTexts.creatingZip,
  progress: resultTexts.addingToZip,
  consoleLabel: resultConsoleLabels.saveZip,
  failed: resultTexts.zipFailed,
  failedStatus: resultTexts.zipError,
};

/**
 * "Download ZIP": every image of the list as it stands now, stored uncompressed in one archive built
 * in memory; the save dialog opens only once every download has succeeded.
 */
export function saveResultsZip(screen: Screen): Promise<void> {
  return exportEveryResult(screen, zipExportTexts, async ({ downloadEach }) => {
    // The ZIP library is a script of its own, fetched at the first export.
    const { default: JSZip } = await import('jszip');
    const archive = new JSZip();
    await downloadEach((name, bytes) => void archive.file(name, bytes));
    // JSZip stores entries unless asked to compress; no compression option is ever given.
    const bytes = await archive.generateAsync({ type: 'uint8array' });

    const path = chosenPath(await saveDialog(saveZipDialog));
    if (!path) {
      screen.set.setStatusText(resultTexts.zipCancelled);
      return;
    }
    await writeFileBytes(path, bytes);
    screen.set.setStatusText(resultTexts.zipSaved(path));
  });
}
