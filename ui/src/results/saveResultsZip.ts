import { saveDialog, writeFileBytes } from '../native/bridge';
import type { Screen } from '../screen/types';
import { chosenPath } from './dialogAnswer';
import { downloadImage } from './downloadImage';
import { uniqueExportNames } from './exportNames';
import { resultConsoleLabels, resultTexts, saveZipDialog } from './texts';

/**
 * "Download ZIP": every image of the list as it stands now, stored uncompressed in one archive built
 * in memory; the save dialog opens only once every download has succeeded.
 */
export async function saveResultsZip({ state, set }: Screen): Promise<void> {
  const records = state.results;
  if (records.length === 0) {
    window.alert(resultTexts.nothingToDownload);
    return;
  }
  const names = uniqueExportNames(records);
  set.setIsSaving(true);
  set.setStatusText(resultTexts.creatingZip);
  try {
    // The ZIP library is a script of its own, fetched at the first export.
    const { default: JSZip } = await import('jszip');
    const archive = new JSZip();
    for (const [index, record] of records.entries()) {
      const name = names[index];
      set.setStatusText(resultTexts.addingToZip(index + 1, records.length, name));
      archive.file(name, await downloadImage(record.imageUrl, () => resultTexts.retrieveFailedName(name)));
    }
    // JSZip stores entries unless asked to compress; no compression option is ever given.
    const bytes = await archive.generateAsync({ type: 'uint8array' });

    const path = chosenPath(await saveDialog(saveZipDialog));
    if (!path) {
      set.setStatusText(resultTexts.zipCancelled);
      return;
    }
    await writeFileBytes(path, bytes);
    set.setStatusText(resultTexts.zipSaved(path));
  } catch (error) {
    console.error(resultConsoleLabels.saveZip, error);
    window.alert(resultTexts.zipFailed);
    set.setStatusText(resultTexts.zipError);
  } finally {
    set.setIsSaving(false);
  }
}
