import { openDialog, writeFileBytes } from '../../native/bridge';
import type { Screen } from '../../screen/types';
import { chosenPath } from './dialogAnswer';
import { exportEveryResult } from './exportEveryResult';
import { joinPath } from './joinPath';
import { folderDialog, resultConsoleLabels, resultTexts } from './texts';

const folderExportTexts = {
  starting: resultTexts.chooseFolder,
  progress: resultTexts.savingOne,
  consoleLabel: resultConsoleLabels.saveAll,
  failed: resultTexts.saveAllFailed,
  failedStatus: resultTexts.batchSaveError,
};

/** "Download folder": every image of the list as it stands now, one at a time, into a picked folder. */
export function saveAllToFolder(screen: Screen): Promise<void> {
  return exportEveryResult(screen, folderExportTexts, async ({ downloadEach, count }) => {
    const folder = chosenPath(await openDialog(folderDialog));
    if (!folder) {
      screen.set.setStatusText(resultTexts.saveCancelled);
      return;
    }
    await downloadEach((name, bytes) => writeFileBytes(joinPath(folder, name), bytes));
    screen.set.setStatusText(resultTexts.folderSaved(count));
  });
}
