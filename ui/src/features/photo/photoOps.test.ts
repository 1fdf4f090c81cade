import type { ChangeEvent } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ResultRecord, ScreenState } from '../../screen/types';
import { resetAll } from '../run/resetAll';
import { createFakeScreen, type FakeScreen } from '../../test/fakeScreen';
import { deferred } from '../../test/fakeService';
import { stubObjectUrls } from '../../test/objectUrls';
import { cropToPng } from './cropToPng';
import { createPhotoOps } from './photoOps';

vi.mock('./cropToPng', () => ({ cropToPng: vi.fn() }));

const pngBytes = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
const area = { x: 0, y: 125, width: 3000, height: 3750 };
const oldResult: ResultRecord = { id: 'r1', age: 60, imageUrl: 'https://images.test/60.png', filename: 'aged-60.png' };
const oldCrop = new File([new Uint8Array([1])], 'cropped-portrait.png', { type: 'image/png' });

let urls: ReturnType<typeof stubObjectUrls>;
let fake: FakeScreen;
let fileInput: HTMLInputElement;
let alert: ReturnType<typeof vi.spyOn>;
let consoleError: ReturnType<typeof vi.spyOn>;

function setUp(state: Partial<ScreenState> = {}) {
  fake = createFakeScreen(state);
  fake.refs.fileInput.current = fileInput;
}

// jsdom's File has no arrayBuffer(); its FileReader reads it.
function bytesOf(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

const ops = () => createPhotoOps(fake.screen());

function chooseFiles(...files: File[]): ChangeEvent<HTMLInputElement> {
  Object.defineProperty(fileInput, 'files', { value: files, configurable: true });
  return { target: fileInput, currentTarget: fileInput } as unknown as ChangeEvent<HTMLInputElement>;
}

beforeEach(() => {
  urls = stubObjectUrls();
  fileInput = document.createElement('input');
  fileInput.type = 'file';
  alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.mocked(cropToPng).mockReset();
  vi.mocked(cropToPng).mockResolvedValue(new Blob([pngBytes], { type: 'image/png' }));
  setUp();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('onFileChosen', () => {
  it('opens the crop dialog on the first chosen file, from a centred frame at zoom 1', () => {
    setUp({ sourceUrl: 'blob:orvanta/old', crop: { x: 40, y: -12 }, zoom: 2.4, croppedAreaPixels: area });
    const photo = new File(['jpeg'], 'me.jpg', { type: 'image/jpeg' });
    ops().onFileChosen(chooseFiles(photo, new File(['x'], 'second.jpg')));
    expect(urls.released()).toEqual(['blob:orvanta/old']);
    expect(urls.objectOf(fake.state.sourceUrl)).toBe(photo);
    expect(fake.state).toMatchObject({ crop: { x: 0, y: 0 }, zoom: 1, croppedAreaPixels: null, cropModalOpen: true });
    expect(fake.state.statusText).toBe('Crop the photo before launching generation.');
  });

  it('takes whatever the picker gave, without looking at it', () => {
    const notAPicture = new File(['%PDF'], 'notes.pdf', { type: 'application/pdf' });
    ops().onFileChosen(chooseFiles(notAPicture));
    expect(urls.objectOf(fake.state.sourceUrl)).toBe(notAPicture);
    expect(fake.state.cropModalOpen).toBe(true);
  });

  it('does nothing when the picker was cancelled', () => {
    setUp({ sourceUrl: 'blob:orvanta/old' });
    ops().onFileChosen(chooseFiles());
    expect(urls.create).not.toHaveBeenCalled();
    expect(urls.revoke).not.toHaveBeenCalled();
    expect(fake.history('cropModalOpen')).toEqual([]);
    expect(fake.history('statusText')).toEqual([]);
  });
});

describe('onCropComplete', () => {
  it('keeps the area in pixels', () => {
    ops().onCropComplete({ x: 0, y: 3.33, width: 100, height: 93.75 }, area);
    expect(fake.state.croppedAreaPixels).toEqual(area);
  });
});

// The crop dialog open over a chosen photo, with an earlier crop and its results on view.
const choosing: Partial<ScreenState> = {
  sourceUrl: 'blob:orvanta/source',
  croppedAreaPixels: area,
  cropModalOpen: true,
  results: [oldResult],
  previewUrl: 'blob:orvanta/old-preview',
  croppedFile: oldCrop,
};

describe('confirmCrop', () => {
  it('keeps the crop as "cropped-portrait.png", shows its preview and empties the results', async () => {
    setUp(choosing);
    fileInput.value = '';
    await ops().confirmCrop();
    expect(cropToPng).toHaveBeenCalledWith('blob:orvanta/source', area);
    const file = fake.state.croppedFile as File;
    expect([file.name, file.type]).toEqual(['cropped-portrait.png', 'image/png']);
    expect(await bytesOf(file)).toEqual(pngBytes);
    expect(urls.objectOf(fake.state.previewUrl)).toBe(file);
    expect(urls.released()).toEqual(['blob:orvanta/old-preview']);
    expect(fake.state).toMatchObject({ results: [], cropModalOpen: false, sourceUrl: 'blob:orvanta/source' });
    expect(fake.state.statusText).toBe('Photo cropped and ready.');
  });

  it.each([
    { missing: 'the chosen photo', state: { ...choosing, sourceUrl: '' } },
    { missing: 'the crop area (picture not loaded)', state: { ...choosing, croppedAreaPixels: null } },
  ])('is not possible without $missing', async ({ state }) => {
    setUp(state);
    await ops().confirmCrop();
    expect(alert.mock.calls).toEqual([['Cropping is not possible.']]);
    expect(cropToPng).not.toHaveBeenCalled();
    expect(fake.state.cropModalOpen).toBe(true);
  });

  it.each(['Canvas unavailable', 'Blob creation failed', 'Image failed to load: blob:orvanta/source'])(
    'shows the failure "%s" and changes nothing else',
    async (failure) => {
      setUp(choosing);
      vi.mocked(cropToPng).mockRejectedValue(new Error(failure));
      await ops().confirmCrop();
      expect(alert.mock.calls).toEqual([['Unable to validate the crop.']]);
      expect(consoleError).toHaveBeenCalledWith('CROP ERROR:', new Error(failure));
      expect(fake.state).toMatchObject(choosing);
      expect(fake.history('statusText')).toEqual([]);
      expect(urls.revoke).not.toHaveBeenCalled();
    },
  );
});

describe('a crop that finishes late', () => {
  const choosingLate: Partial<ScreenState> = { ...choosing, statusText: 'Crop the photo before launching generation.' };
  const png = () => new Blob([pngBytes], { type: 'image/png' });

  it.each<[string, () => void]>([
    ['Cancel', () => ops().cancelCrop()],
    ['another file chosen', () => ops().onFileChosen(chooseFiles(new File(['jpeg'], 'second.jpg')))],
    ['Reset', () => resetAll(fake.screen())],
  ])('after %s changes nothing', async (_, interrupt) => {
    setUp(choosingLate);
    const encoding = deferred<Blob>();
    vi.mocked(cropToPng).mockReturnValueOnce(encoding.promise);
    const confirming = ops().confirmCrop();
    interrupt();
    const after = { ...fake.state };
    const made = urls.create.mock.calls.length;
    const released = urls.released();

    encoding.resolve(png());
    await confirming;
    expect(fake.state).toEqual(after);
    expect(urls.create.mock.calls.length).toBe(made);
    expect(urls.released()).toEqual(released);
    expect(alert).not.toHaveBeenCalled();
  });

  it('after Cancel shows no failure either', async () => {
    setUp(choosingLate);
    const encoding = deferred<Blob>();
    vi.mocked(cropToPng).mockReturnValueOnce(encoding.promise);
    const confirming = ops().confirmCrop();
    ops().cancelCrop();
    encoding.reject(new Error('Blob creation failed'));
    await confirming;
    expect(alert).not.toHaveBeenCalled();
  });

  it('after another crop began gives way to it', async () => {
    setUp(choosingLate);
    const first = deferred<Blob>();
    vi.mocked(cropToPng).mockReturnValueOnce(first.promise);
    const firstDone = ops().confirmCrop();
    const secondDone = ops().confirmCrop();
    await secondDone;
    const second = fake.state.croppedFile;
    const preview = fake.state.previewUrl;
    first.resolve(new Blob([new Uint8Array([9])], { type: 'image/png' }));
    await firstDone;
    expect(fake.state.croppedFile).toBe(second);
    expect(fake.state.previewUrl).toBe(preview);
    expect(fake.history('croppedFile')).toHaveLength(1);
  });
});

describe('cancelCrop', () => {
  it('closes the dialog, releases the chosen photo and clears the file input; an earlier crop stays', () => {
    setUp({
      cropModalOpen: true,
      sourceUrl: 'blob:orvanta/source',
      croppedAreaPixels: area,
      previewUrl: 'blob:orvanta/preview',
      croppedFile: oldCrop,
      statusText: 'Crop the photo before launching generation.',
    });
    Object.defineProperty(fileInput, 'value', { value: 'C:\\fakepath\\me.jpg', writable: true, configurable: true });
    ops().cancelCrop();
    expect(fake.state).toMatchObject({
      cropModalOpen: false,
      sourceUrl: '',
      croppedAreaPixels: area,
      previewUrl: 'blob:orvanta/preview',
      croppedFile: oldCrop,
      statusText: 'Crop the photo before launching generation.',
    });
    expect(urls.released()).toEqual(['blob:orvanta/source']);
    expect(fileInput.value).toBe('');
  });

  it('releases nothing when no photo is held', () => {
    setUp({ cropModalOpen: true });
    ops().cancelCrop();
    expect(urls.revoke).not.toHaveBeenCalled();
    expect(fake.history('sourceUrl')).toEqual([]);
  });
});
