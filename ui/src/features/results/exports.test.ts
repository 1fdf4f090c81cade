import JSZip from 'jszip';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { removeFakeBridge } from '../../test/fakeBridge';
import { asText, makeRecord, pictureHost, servedText, setUpExport, zipEntries } from '../../test/exportFixture';
import { deleteResult } from './deleteResult';
import { saveAllToFolder } from './saveAllToFolder';
import { saveOneResult } from './saveOneResult';
import { saveResultsZip } from './saveResultsZip';

afterEach(() => {
  removeFakeBridge();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const three = () => [makeRecord('aged-60.png', 60), makeRecord('aged-80.png', 80), makeRecord('aged-100.png', 100)];

describe('deleteResult', () => {
  it.each([
    ['one of three', three(), 1, ['aged-60.png', 'aged-100.png'], 'Image deleted. 2 image(s) remaining.'],
    ['the only one', [makeRecord('aged-60.png')], 0, [], 'All images have been deleted.'],
  ])('%s', (_, records, index, left, status) => {
    const { fake, bridge, service } = setUpExport({ records });
    deleteResult(fake.screen(), records[index].id);
    expect(fake.state.results.map((r) => r.filename)).toEqual(left);
    expect(fake.state.statusText).toBe(status);
    expect(bridge.calls).toEqual([]);
    expect(service.requests).toEqual([]);
  });
});

describe('the image download', () => {
  it('is a plain GET without credentials or the token, also while signed in', async () => {
    const { fake, service } = setUpExport({ records: [makeRecord('aged-60.png')] });
    await saveOneResult(fake.screen(), fake.state.results[0]);
    const [download] = service.requests;
    expect(download.method).toBe('GET');
    expect(download.url).toBe(`${pictureHost}/aged-60.png?t=1_0`);
    expect(download.credentials).toBe('omit');
    expect(download.headers).toEqual({});
  });
});

describe('saveOneResult', () => {
  it.each([
    ['the file name', makeRecord('portrait.png', 60), 'portrait.png'],
    ['aged-<age>.png for an empty file name', makeRecord('', 62.5), 'aged-62.5.png'],
  ])('offers %s and writes the bytes unchanged', async (_, record, defaultPath) => {
    const { fake, bridge, written } = setUpExport({ records: [record], savePath: '/home/ada/me.png' });
    await saveOneResult(fake.screen(), record);
    expect(bridge.callsOf('plugin:dialog|save')[0].payload).toEqual({
      options: { title: 'Save image', defaultPath, filters: [{ name: 'PNG Image', extensions: ['png'] }] },
    });
    const served = record.filename || 'unnamed-62.5';
    expect(asText(written.get('/home/ada/me.png'))).toBe(servedText(served));
    expect(fake.state.statusText).toBe('Image saved: /home/ada/me.png');
    expect(fake.history('isSaving')).toEqual([]);
  });

  it.each([null, '', ['/a.png', '/b.png']])('a dialog answer of %j cancels without a word', async (answer) => {
    const { fake, service, written, alert } = setUpExport({ records: three(), savePath: answer });
    await saveOneResult(fake.screen(), fake.state.results[0]);
    expect(service.requests).toEqual([]);
    expect(written.size).toBe(0);
    expect(fake.state.statusText).toBe('Ready.');
    expect(alert).not.toHaveBeenCalled();
  });

  it.each(['dialog', 'download', 'write'])(
    'a failing %s: the alert, the console, the status unchanged',
    async (step) => {
      const { fake, bridge, service, alert, consoleError } = setUpExport({ records: three() });
      if (step === 'dialog') bridge.fail('plugin:dialog|save', 'Command plugin:dialog|save not allowed by ACL');
      if (step === 'download') service.route(`GET ${pictureHost}/aged-60.png`, { status: 404, raw: 'gone' });
      if (step === 'write') bridge.fail('plugin:fs|write_file', 'forbidden path: /etc/x.png');
      await expect(saveOneResult(fake.screen(), fake.state.results[0])).resolves.toBeUndefined();
      expect(alert.mock.calls).toEqual([['Unable to save image.']]);
      expect(consoleError.mock.calls[0][0]).toBe('SAVE ERROR:');
      if (step === 'download')
        expect(String(consoleError.mock.calls[0][1])).toContain('Unable to retrieve image (404).');
      expect(fake.state.statusText).toBe('Ready.');
    },
  );
});

describe('saveAllToFolder', () => {
  it('writes every image into the folder, one after another, and counts them', async () => {
    const { fake, bridge, written, events } = setUpExport({ records: three(), folder: 'C:\\Users\\ada\\Pictures' });
    await saveAllToFolder(fake.screen());
    expect(bridge.callsOf('plugin:dialog|open')[0].payload).toEqual({
      options: { directory: true, multiple: false, title: 'Choose destination folder' },
    });
    expect(events).toEqual([
      'folder dialog',
      'download aged-60.png',
      'write C:\\Users\\ada\\Pictures\\aged-60.png',
      'download aged-80.png',
      'write C:\\Users\\ada\\Pictures\\aged-80.png',
      'download aged-100.png',
      'write C:\\Users\\ada\\Pictures\\aged-100.png',
    ]);
    expect(asText(written.get('C:\\Users\\ada\\Pictures\\aged-80.png'))).toBe(servedText('aged-80.png'));
    expect(fake.history('statusText')).toEqual([
      'Choose a folder to save all images...',
      'Saving 1/3: aged-60.png',
      'Saving 2/3: aged-80.png',
      'Saving 3/3: aged-100.png',
      '3 image(s) saved to the selected folder.',
    ]);
    expect(fake.history('isSaving')).toEqual([true, false]);
  });

  it('gives repeated and empty file names their own files', async () => {
    const records = [makeRecord('same.png', 60), makeRecord('same.png', 80), makeRecord('', 100)];
    const { fake, written } = setUpExport({ records, folder: '/home/ada/pics/' });
    await saveAllToFolder(fake.screen());
    expect([...written.keys()]).toEqual([
      '/home/ada/pics/same.png',
      '/home/ada/pics/same (2).png',
      '/home/ada/pics/aged-100.png',
    ]);
    expect(asText(written.get('/home/ada/pics/aged-100.png'))).toBe(servedText('unnamed-100'));
    expect(fake.state.statusText).toBe('3 image(s) saved to the selected folder.');
  });

  it.each([null, '', ['/a', '/b']])('a folder answer of %j: "Save cancelled."', async (answer) => {
    const { fake, service } = setUpExport({ records: three(), folder: answer });
    await saveAllToFolder(fake.screen());
    expect(service.requests).toEqual([]);
    expect(fake.state.statusText).toBe('Save cancelled.');
    expect(fake.history('isSaving')).toEqual([true, false]);
  });

  it.each([1, 2, 3])('a download failing at record %i of 3 keeps the files before it', async (k) => {
    const records = three();
    const { fake, service, written, alert, consoleError } = setUpExport({ records });
    const failing = records[k - 1];
    service.route(`GET ${failing.imageUrl.split('?')[0]}`, { status: 500, raw: '' });
    await saveAllToFolder(fake.screen());
    expect([...written.keys()]).toEqual(records.slice(0, k - 1).map((r) => `/home/ada/pics/${r.filename}`));
    expect(service.requests).toHaveLength(k);
    expect(alert.mock.calls).toEqual([['Unable to save all images.']]);
    expect(consoleError.mock.calls[0][0]).toBe('SAVE ALL ERROR:');
    expect(String(consoleError.mock.calls[0][1])).toContain(`Unable to retrieve image ${failing.filename}.`);
    expect(fake.state.statusText).toBe('Error during batch save.');
    expect(fake.history('isSaving')).toEqual([true, false]);
  });

  it.each(['dialog', 'write', 'unreachable'])('a failing %s ends the batch as a failure', async (step) => {
    const { fake, bridge, service, alert } = setUpExport({ records: three() });
    if (step === 'dialog') bridge.fail('plugin:dialog|open', 'dialog broke');
    if (step === 'write') bridge.fail('plugin:fs|write_file', 'forbidden path: /home/ada/pics/aged-60.png');
    if (step === 'unreachable') service.route(`GET ${pictureHost}/aged-60.png`, 'unreachable');
    await saveAllToFolder(fake.screen());
    expect(alert.mock.calls).toEqual([['Unable to save all images.']]);
    expect(fake.state.statusText).toBe('Error during batch save.');
    expect(fake.state.isSaving).toBe(false);
  });

  it('saves the list as it stood when pressed, even if the screen empties it meanwhile', async () => {
    const { fake, written, bridge } = setUpExport({ records: three() });
    bridge.handle('plugin:dialog|open', () => {
      fake.state.results = [];
      return '/home/ada/pics';
    });
    await saveAllToFolder(fake.screen());
    expect(written.size).toBe(3);
  });

  it('with no results: the alert and nothing else', async () => {
    const { fake, bridge, alert } = setUpExport({ records: [] });
    await saveAllToFolder(fake.screen());
    expect(alert.mock.calls).toEqual([['No images to download.']]);
    expect(bridge.calls).toEqual([]);
    expect(fake.history('isSaving')).toEqual([]);
    expect(fake.state.statusText).toBe('Ready.');
  });
});

describe('saveResultsZip', () => {
  async function readArchive(bytes: Uint8Array | undefined) {
    expect(bytes).toBeDefined();
    const zip = await JSZip.loadAsync(bytes!);
    const contents: Record<string, string> = {};
    for (const entry of Object.values(zip.files)) contents[entry.name] = await entry.async('string');
    return contents;
  }

  it('downloads everything, then asks for the path, then writes stored entries', async () => {
    const { fake, bridge, written, events } = setUpExport({ records: three(), savePath: '/home/ada/r.zip' });
    await saveResultsZip(fake.screen());
    expect(events).toEqual([
      'download aged-60.png',
      'download aged-80.png',
      'download aged-100.png',
      'save dialog',
      'write /home/ada/r.zip',
    ]);
    expect(bridge.callsOf('plugin:dialog|save')[0].payload).toEqual({
      options: {
        title: 'Save ZIP file',
        defaultPath: 'orvanta-results.zip',
        filters: [{ name: 'ZIP', extensions: ['zip'] }],
      },
    });
    const archive = written.get('/home/ada/r.zip')!;
    expect(zipEntries(archive)).toEqual([
      { name: 'aged-60.png', method: 0 },
      { name: 'aged-80.png', method: 0 },
      { name: 'aged-100.png', method: 0 },
    ]);
    expect(await readArchive(archive)).toEqual({
      'aged-60.png': servedText('aged-60.png'),
      'aged-80.png': servedText('aged-80.png'),
      'aged-100.png': servedText('aged-100.png'),
    });
    expect(fake.history('statusText')).toEqual([
      'Creating ZIP file...',
      'Adding to ZIP 1/3: aged-60.png',
      'Adding to ZIP 2/3: aged-80.png',
      'Adding to ZIP 3/3: aged-100.png',
      'ZIP saved: /home/ada/r.zip',
    ]);
    expect(fake.history('isSaving')).toEqual([true, false]);
  });

  it('keeps repeated and empty file names as entries of their own', async () => {
    const records = [makeRecord('same.png', 60), makeRecord('', 70), makeRecord('same.png', 80)];
    const { fake, written } = setUpExport({ records, savePath: '/home/ada/r.zip' });
    await saveResultsZip(fake.screen());
    const archive = written.get('/home/ada/r.zip')!;
    expect(zipEntries(archive).map((e) => e.name)).toEqual(['same.png', 'aged-70.png', 'same (2).png']);
    expect(await readArchive(archive)).toMatchObject({
      'same.png': servedText('same.png'),
      'aged-70.png': servedText('unnamed-70'),
    });
  });

  it('shows the last "Adding to ZIP" text while the dialog is open', async () => {
    const { fake, bridge } = setUpExport({ records: three() });
    let shownWhileOpen = '';
    bridge.handle('plugin:dialog|save', () => {
      shownWhileOpen = fake.state.statusText;
      return '/home/ada/r.zip';
    });
    await saveResultsZip(fake.screen());
    expect(shownWhileOpen).toBe('Adding to ZIP 3/3: aged-100.png');
  });

  it.each([null, '', ['/a.zip']])(
    'a dialog answer of %j: "ZIP export cancelled." and nothing written',
    async (answer) => {
      const { fake, written } = setUpExport({ records: three(), savePath: answer });
      await saveResultsZip(fake.screen());
      expect(written.size).toBe(0);
      expect(fake.state.statusText).toBe('ZIP export cancelled.');
      expect(fake.history('isSaving')).toEqual([true, false]);
    },
  );

  it.each([1, 2, 3])('a download failing at record %i of 3: no dialog and nothing written', async (k) => {
    const records = three();
    const { fake, service, bridge, written, alert, consoleError } = setUpExport({ records });
    service.route(`GET ${records[k - 1].imageUrl.split('?')[0]}`, { status: 403, raw: '' });
    await saveResultsZip(fake.screen());
    expect(service.requests).toHaveLength(k);
    expect(bridge.callsOf('plugin:dialog|save')).toEqual([]);
    expect(written.size).toBe(0);
    expect(alert.mock.calls).toEqual([['Unable to create ZIP.']]);
    expect(consoleError.mock.calls[0][0]).toBe('SAVE ZIP ERROR:');
    expect(String(consoleError.mock.calls[0][1])).toContain(`Unable to retrieve image ${records[k - 1].filename}.`);
    expect(fake.state.statusText).toBe('Error while creating ZIP.');
    expect(fake.history('isSaving')).toEqual([true, false]);
  });

  it.each(['dialog', 'write'])('a failing %s: the ZIP failure texts', async (step) => {
    const { fake, bridge, alert } = setUpExport({ records: three() });
    bridge.fail(step === 'dialog' ? 'plugin:dialog|save' : 'plugin:fs|write_file', 'refused');
    await saveResultsZip(fake.screen());
    expect(alert.mock.calls).toEqual([['Unable to create ZIP.']]);
    expect(fake.state.statusText).toBe('Error while creating ZIP.');
    expect(fake.state.isSaving).toBe(false);
  });

  it('with no results: the alert and nothing else', async () => {
    const { fake, bridge, alert } = setUpExport({ records: [] });
    await saveResultsZip(fake.screen());
    expect(alert.mock.calls).toEqual([['No images to download.']]);
    expect(bridge.calls).toEqual([]);
    expect(fake.history('isSaving')).toEqual([]);
  });
});
