// The file names the exports write.
import type { ResultRecord } from '../../screen/types';

/** A record's file name, or "aged-<age>.png" when the service gave an empty one. */
export function exportName(record: ResultRecord): string {
  return record.filename || `aged-${record.age}.png`;
}

/** Splits "name.ext" before its last dot; a dot that starts the name or a folder step does not count. */
function splitExtension(name: string): [string, string] {
  const base = Math.max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1;
  const dot = name.lastIndexOf('.');
  return dot > base ? [name.slice(0, dot), name.slice(dot)] : [name, ''];
}

/**
 * One name per record for a batch export, none used twice: a name met again gets " (2)", " (3)", ...
 * before its extension. Names are compared without case, as Windows and macOS folders do.
 */
export function uniqueExportNames(records: readonly ResultRecord[]): string[] {
  const used = new Set<string>();
  return records.map((record) => {
    const wanted = exportName(record);
    let name = wanted;
    const [stem, extension] = splitExtension(wanted);
    for (let copy = 2; used.has(name.toLowerCase()); copy++) name = `${stem} (${copy})${extension}`;
    used.add(name.toLowerCase());
    return name;
  });
}
