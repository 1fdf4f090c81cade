import { openDialog, writeFileBytes } from '../../native/bridge';
import { chosenPath } from './dialogAnswer';
import { joinPath } from './joinPath';
import { startBatchExport } from './batchExport';
import type { ResultsScreen } from './resultsState';
import { folderDialog, resultConsoleLabels, resultTexts } from './texts';

const folderExportTexts = {
  starting: resultTexts.chooseFolder,
  progress: resultTexts.savingOne,
  consoleLabel: resultConsoleLabels.saveAll,
  failed: resultTexts.saveAllFailed,
  failedStatus: resultTexts.batchSaveError,
};

/** "Download folder": every image of the list as it stands now, one at a time, into a picked folder. */
export async function saveAllToFolder(screen: ResultsScreen): Promise<void> {
  const batch = startBatchExport(screen, folderExportTexts);
  if (!batch) return;
  try {
    const folder = chosenPath(await openDialog(folderDialog));
    if (!folder) {
      screen.set.setStatusText(resultTexts.saveCancelled);
      return;
    }
    await batch.downloadEach((name, bytes) => writeFileBytes(joinPath(folder, name), bytes));
    screen.set.setStatusText(resultTexts.folderSaved(batch.count));
  } catch (error) {
    batch.fail(error);
  } finally {
    batch.finish();
  }
}
