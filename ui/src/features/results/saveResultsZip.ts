import { saveDialog, writeFileBytes } from '../../native/bridge';
import { chosenPath } from './dialogAnswer';
import { startBatchExport } from './batchExport';
import type { ResultsScreen } from './resultsState';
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
export async function saveResultsZip(screen: ResultsScreen): Promise<void> {
  const batch = startBatchExport(screen, zipExportTexts);
  if (!batch) return;
  try {
    // The ZIP library is a script of its own, fetched at the first export.
    const { default: JSZip } = await import('jszip');
    const archive = new JSZip();
    await batch.downloadEach((name, bytes) => void archive.file(name, bytes));
    // JSZip stores entries unless asked to compress; no compression option is ever given.
    const bytes = await archive.generateAsync({ type: 'uint8array' });

    const path = chosenPath(await saveDialog(saveZipDialog));
    if (!path) {
      screen.set.setStatusText(resultTexts.zipCancelled);
      return;
    }
    await writeFileBytes(path, bytes);
    screen.set.setStatusText(resultTexts.zipSaved(path));
  } catch (error) {
    batch.fail(error);
  } finally {
    batch.finish();
  }
}
