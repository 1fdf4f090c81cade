// Shared set-up of the export tests: records whose pictures a fake host serves, a fake shell
// whose dialogs answer as the test says and whose writes land in memory.
import { vi } from 'vitest';
import type { ResultRecord, ScreenState } from '../screen/types';
import { installFakeBridge } from './fakeBridge';
import { createFakeScreen } from './fakeScreen';
import { installFakeService } from './fakeService';

export const pictureHost = 'https://images.test/out';

/** The bytes the host serves for a file name: distinct per name, not an image at all. */
export function pictureBytes(name: string): Uint8Array {
  return new TextEncoder().encode(servedText(name));
}

/** Bytes read back as text, to compare with what the host served. */
export function asText(bytes: Uint8Array | undefined): string | undefined {
  return bytes && new TextDecoder().decode(bytes);
}

/** The text the host serves for a file name. */
export function servedText(name: string): string {
  return `bytes of ${name}`;
}

export function makeRecord(filename: string, age = 60, extra: Partial<ResultRecord> = {}): ResultRecord {
  const served = filename || `unnamed-${age}`;
  return { id: `id-${served}-${age}`, age, imageUrl: `${pictureHost}/${served}?t=1_0`, filename, ...extra };
}

export interface ExportSetup {
  records: ResultRecord[];
  state?: Partial<ScreenState>;
  /** What the save dialog answers. */
  savePath?: unknown;
  /** What the folder dialog answers. */
  folder?: unknown;
}

export function setUpExport({
  records,
  state = {},
  savePath = '/home/ada/out.file',
  folder = '/home/ada/pics',
}: ExportSetup) {
  const events: string[] = [];
  const bridge = installFakeBridge();
  const written = new Map<string, Uint8Array>();
  bridge.handle('plugin:dialog|save', () => {
    events.push('save dialog');
    return savePath;
  });
  bridge.handle('plugin:dialog|open', () => {
    events.push('folder dialog');
    return folder;
  });
  bridge.handle('plugin:fs|write_file', (payload, headers) => {
    const path = decodeURIComponent(headers.path);
    events.push(`write ${path}`);
    written.set(path, new Uint8Array(payload as Uint8Array));
    return null;
  });

  const service = installFakeService();
  for (const record of records) {
    const served = record.imageUrl.split('?')[0];
    const name = served.slice(pictureHost.length + 1);
    service.route(`GET ${served}`, () => {
      events.push(`download ${name}`);
      return { raw: new TextDecoder().decode(pictureBytes(name)) };
    });
  }

  const fake = createFakeScreen({ token: 'token-1', user: { email: 'a@b.c', credits: 5 }, results: records, ...state });
  const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
  const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
  return { bridge, service, fake, written, events, alert, consoleError };
}

export interface ZipEntry {
  name: string;
  method: number;
}

/** The entries of a ZIP archive as its central directory lists them. */
export function zipEntries(archive: Uint8Array): ZipEntry[] {
  const view = new DataView(archive.buffer, archive.byteOffset, archive.byteLength);
  let end = archive.length - 22;
  while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) end--;
  const count = view.getUint16(end + 10, true);
  let offset = view.getUint32(end + 16, true);
  const entries: ZipEntry[] = [];
  for (let i = 0; i < count; i++) {
    const method = view.getUint16(offset + 10, true);
    const nameLength = view.getUint16(offset + 28, true);
    const extraLength = view.getUint16(offset + 30, true);
    const commentLength = view.getUint16(offset + 32, true);
    const name = new TextDecoder().decode(archive.subarray(offset + 46, offset + 46 + nameLength));
    entries.push({ name, method });
    offset += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}
