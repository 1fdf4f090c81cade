// What "Download folder" and "Download ZIP" share: the list as it stands now, the busy flag, one
// download after another with its status line, and how a failure is shown.
import type { ResultRecord } from '../../screen/types';
import { downloadImage } from './downloadImage';
import { uniqueExportNames } from './exportNames';
import type { ResultsScreen } from './resultsState';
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
  count: number;
  /** Downloads every image in order, handing each with its unique file name to `keep`. */
  downloadEach(keep: (name: string, bytes: Uint8Array) => Promise<void> | void): Promise<void>;
  /** Shows a failure: on the console, in an alert and on the status line. */
  fail(error: unknown): void;
  /** Lowers the busy flag; call it however the export ended. */
  finish(): void;
}

/** Starts an export of every image under the busy flag, or refuses an empty list (null). */
export function startBatchExport({ state, set }: ResultsScreen, texts: BatchExportTexts): BatchExport | null {
  const records = state.results;
  if (records.length === 0) {
    window.alert(resultTexts.nothingToDownload);
    return null;
  }
  const names = uniqueExportNames(records);
  set.setIsSaving(true);
  set.setStatusText(texts.starting);
  return {
    count: records.length,
    async downloadEach(keep) {
      for (const [index, record] of records.entries()) {
        const name = names[index];
        set.setStatusText(texts.progress(index + 1, records.length, name));
        await keep(name, await download(record, name));
      }
    },
    fail(error) {
      console.error(texts.consoleLabel, error);
      window.alert(texts.failed);
      set.setStatusText(texts.failedStatus);
    },
    finish: () => set.setIsSaving(false),
  };
}

function download(record: ResultRecord, name: string): Promise<Uint8Array> {
  return downloadImage(record.imageUrl, () => resultTexts.retrieveFailedName(name));
}
