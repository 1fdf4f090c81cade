import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cropToPng } from './cropToPng';
import { loadImage } from './loadImage';

// jsdom loads no pictures: this one loads, or fails, as its address says, and records what it was given.
class RecordingImage {
  static made: RecordingImage[] = [];
  crossOrigin: string | null = null;
  crossOriginAtLoad: string | null = null;
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  constructor() {
    RecordingImage.made.push(this);
  }
  set src(url: string) {
    this.crossOriginAtLoad = this.crossOrigin;
    queueMicrotask(() => (url.includes('broken') ? this.onerror?.() : this.onload?.()));
  }
}

const area = { x: 800, y: 0, width: 2400, height: 3000 };

beforeEach(() => {
  RecordingImage.made = [];
  vi.stubGlobal('Image', RecordingImage);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('loadImage', () => {
  it('asks for the picture in anonymous cross-origin mode', async () => {
    const image = await loadImage('https://images.test/aged-60.png?t=1');
    expect(image).toBe(RecordingImage.made[0]);
    expect(RecordingImage.made[0].crossOriginAtLoad).toBe('anonymous');
  });

  it.each([
    { url: '', failure: 'No image address' },
    { url: 'https://images.test/broken.png', failure: 'Image failed to load: https://images.test/broken.png' },
  ])('fails for "$url"', async ({ url, failure }) => {
    await expect(loadImage(url)).rejects.toThrow(failure);
  });
});

describe('cropToPng', () => {
  function stubCanvas(context: object | null, encoded: Blob | null) {
    const canvas = { width: 0, height: 0, getContext: vi.fn(() => context), toBlob: vi.fn() };
    canvas.toBlob.mockImplementation((done: (blob: Blob | null) => void, type: string) => {
      expect(type).toBe('image/png');
      done(encoded);
    });
    vi.spyOn(document, 'createElement').mockReturnValue(canvas as unknown as HTMLElement);
    return canvas;
  }

  it('copies the rectangle at its own size onto a canvas of that size', async () => {
    const context = { drawImage: vi.fn() };
    const png = new Blob(['png'], { type: 'image/png' });
    const canvas = stubCanvas(context, png);
    await expect(cropToPng('blob:orvanta/1', area)).resolves.toBe(png);
    expect([canvas.width, canvas.height]).toEqual([2400, 3000]);
    expect(context.drawImage).toHaveBeenCalledWith(RecordingImage.made[0], 800, 0, 2400, 3000, 0, 0, 2400, 3000);
  });

  it.each([
    { failure: 'Canvas unavailable', context: null, encoded: new Blob(['png']), url: 'blob:orvanta/1' },
    { failure: 'Blob creation failed', context: { drawImage: vi.fn() }, encoded: null, url: 'blob:orvanta/1' },
    {
      failure: 'Image failed to load: blob:orvanta/broken',
      context: { drawImage: vi.fn() },
      encoded: new Blob(['png']),
      url: 'blob:orvanta/broken',
    },
  ])('fails with "$failure"', async ({ failure, context, encoded, url }) => {
    stubCanvas(context, encoded);
    await expect(cropToPng(url, area)).rejects.toThrow(new Error(failure));
  });
});
