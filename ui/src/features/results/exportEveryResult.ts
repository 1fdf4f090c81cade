// What "Download folder" and "Download ZIP" share: the list as it stands now, the busy flag, one
// download after another with its status line, and how a failure is shown.
import type { ResultRecord, Screen } from '../../screen/types';
import { downloadImage } from './downloadImage';
import { uniqueExportNames } from './exportNames';
import { resultTexts } from './texts';

export interface BatchExportTexts {
  starting: string;
  /** The status line while one image is fetched. */
  progress(position: number, total: number, name: string): string;
  consoleLabel: string;
  failed: string;
  failedStatus: string;
}

export interface BatchExport {
  /** Downloads every image in order, handing each with its unique file name to `keep`. */
  downloadEach(keep: (name: string, bytes: Uint8Array) => Promise<void> | void): Promise<void>;
  count: number;
}

/** Runs `exportAll` under the busy flag; an empty list is refused, and a failure is shown, never thrown. */
export async function exportEveryResult(
  { state, set }: Screen,
  texts: BatchExportTexts,
  exportAll: (batch: BatchExport) => Promise<void>,
): Promise<void> {
  const records = state.results;
  if (records.length === 0) {
    window.alert(resultTexts.nothingToDownload);
    return;
  }
  const names = uniqueExportNames(records);
  const downloadEach = async (keep: (name: string, bytes: Uint8Array) => Promise<void> | void) => {
    for (const [index, record] of records.entries()) {
      const name = names[index];
      set.setStatusText(texts.progress(index + 1, records.length, name));
      await keep(name, await download(record, name));
    }
  };
  set.setIsSaving(true);
  set.setStatusText(texts.starting);
  try {
    await exportAll({ downloadEach, count: records.length });
  } catch (error) {
    console.error(texts.consoleLabel, error);
    window.alert(texts.failed);
    set.setStatusText(texts.failedStatus);
  } finally {
    set.setIsSaving(false);
  }
}

function download(record: ResultRecord, name: string): Promise<Uint8Array> {
  return downloadImage(record.imageUrl, () => resultTexts.retrieveFailedName(name));
}
