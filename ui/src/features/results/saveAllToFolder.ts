import { openDialog, writeFileBytes } from '../../native/bridge';
import type { Screen } from '../../screen/types';
import { chosenPath } from './dialogAnswer';
import { downloadImage } from './downloadImage';
import { uniqueExportNames } from './exportNames';
import { joinPath } from './joinPath';
import { folderDialog, resultConsoleLabels, resultTexts } from './texts';

/** "Download folder": every image of the list as it stands now, one at a time, into a picked folder. */
export async function saveAllToFolder({ state, set }: Screen): Promise<void> {
  const records = state.results;
  if (records.length === 0) {
    window.alert(resultTexts.nothingToDownload);
    return;
  }
  const names = uniqueExportNames(records);
  set.setIsSaving(true);
  set.setStatusText(resultTexts.chooseFolder);
  try {
    const folder = chosenPath(await openDialog(folderDialog));
    if (!folder) {
      set.setStatusText(resultTexts.saveCancelled);
      return;
    }
    for (const [index, record] of records.entries()) {
      const name = names[index];
      set.setStatusText(resultTexts.savingOne(index + 1, records.length, name));
      const bytes = await downloadImage(record.imageUrl, () => resultTexts.retrieveFailedName(name));
      await writeFileBytes(joinPath(folder, name), bytes);
    }
    set.setStatusText(resultTexts.folderSaved(records.length));
  } catch (error) {
    console.error(resultConsoleLabels.saveAll, error);
    window.alert(resultTexts.saveAllFailed);
    set.setStatusText(resultTexts.batchSaveError);
  } finally {
    set.setIsSaving(false);
  }
}
