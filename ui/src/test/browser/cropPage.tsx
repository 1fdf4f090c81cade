// A page for a real browser engine: the crop dialog on a real decoded PNG, then the page's own confirmCrop.
import { useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { CropDialog } from '../../features/photo/CropDialog';
import { createPhotoOps } from '../../features/photo/photoOps';
import { usePhotoState, type PhotoScreen } from '../../features/photo/photoState';
import { useResultsState } from '../../features/results/resultsState';
import { useStatusLine } from '../../screen/statusLine';
import type { PixelRect } from '../../screen/types';

export interface CropMeasure {
  area: PixelRect;
  png: { width: number; height: number; type: string; name: string };
  /** Source coordinates read back from output pixels (top left, bottom right, middle). */
  samples: Array<{ at: [number, number]; source: [number, number] }>;
}

// Every pixel carries its own coordinates: red/green the low bytes, blue the high nibbles of x and y.
function coordinatePicture(width: number, height: number): Promise<Blob> {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d')!;
  const pixels = context.createImageData(width, height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 4;
      pixels.data[i] = x & 255;
      pixels.data[i + 1] = y & 255;
      pixels.data[i + 2] = (((x >> 8) & 15) << 4) | ((y >> 8) & 15);
      pixels.data[i + 3] = 255;
    }
  }
  context.putImageData(pixels, 0, 0);
  return new Promise((resolve) => canvas.toBlob((blob) => resolve(blob!), 'image/png'));
}

async function readBack(png: Blob, points: Array<[number, number]>): Promise<CropMeasure['samples']> {
  const bitmap = await createImageBitmap(png, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d')!;
  context.drawImage(bitmap, 0, 0);
  return points.map(([x, y]) => {
    const [r, g, b] = context.getImageData(x, y, 1, 1).data;
    return { at: [x, y], source: [((b >> 4) << 8) | r, ((b & 15) << 8) | g] };
  });
}

async function pngSize(png: Blob): Promise<{ width: number; height: number }> {
  const bitmap = await createImageBitmap(png);
  return { width: bitmap.width, height: bitmap.height };
}

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

function Harness({
  sourceUrl,
  zoom,
  onScreen,
}: {
  sourceUrl: string;
  zoom: number;
  onScreen(screen: PhotoScreen): void;
}) {
  // The photo's part of the screen, as AppScreen makes it.
  const photo = usePhotoState();
  const status = useStatusLine();
  const results = useResultsState();
  const set = { ...photo.set, ...status.set, ...results.set };
  const screen: PhotoScreen = { state: { ...photo.state, ...status.state, ...results.state }, set, refs: photo.refs };
  useEffect(() => {
    set.setSourceUrl(sourceUrl);
    set.setZoom(zoom);
    set.setCropModalOpen(true);
    // once, at mount: the dialog opens on the picture at the given zoom
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  onScreen(screen);
  return <CropDialog screen={screen} photo={createPhotoOps(screen)} />;
}

async function measure(width: number, height: number, zoom: number): Promise<CropMeasure> {
  const sourceUrl = URL.createObjectURL(await coordinatePicture(width, height));
  let latest: PhotoScreen | null = null;
  const host = document.getElementById('root')!;
  const root = createRoot(host);
  root.render(<Harness sourceUrl={sourceUrl} zoom={zoom} onScreen={(screen) => (latest = screen)} />);
  try {
    // The crop component reports its area once the picture has loaded and after the zoom applies.
    while (!latest || !(latest as PhotoScreen).state.croppedAreaPixels || (latest as PhotoScreen).state.zoom !== zoom)
      await nextFrame();
    for (let frame = 0; frame < 5; frame += 1) await nextFrame();
    const ready = latest as PhotoScreen;
    const area = ready.state.croppedAreaPixels!;
    const alerts: string[] = [];
    window.alert = (message?: string) => void alerts.push(String(message));
    await createPhotoOps(ready).confirmCrop();
    const croppedFile = () => (latest as PhotoScreen).state.croppedFile;
    for (let frame = 0; frame < 600 && !croppedFile() && alerts.length === 0; frame += 1) await nextFrame();
    const file = croppedFile();
    if (!file) throw new Error(`no cropped file; alerts: ${alerts.join(' | ')}`);
    const size = await pngSize(file);
    const samples = await readBack(file, [
      [0, 0],
      [size.width - 1, size.height - 1],
      [Math.floor(size.width / 2), Math.floor(size.height / 2)],
    ]);
    return { area, png: { ...size, type: file.type, name: file.name }, samples };
  } finally {
    root.unmount();
    URL.revokeObjectURL(sourceUrl);
  }
}

declare global {
  interface Window {
    cropFixture: { measure: typeof measure };
  }
}

window.cropFixture = { measure };
