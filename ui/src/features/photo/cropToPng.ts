// Cuts a rectangle out of a picture at its natural resolution and encodes it as PNG.
import type { PixelRect } from '../../screen/types';
import { loadImage } from './loadImage';
import { photoTexts, pngType } from './texts';

function encodePng(canvas: HTMLCanvasElement): Promise<Blob | null> {
  return new Promise((resolve) => canvas.toBlob(resolve, pngType));
}

/** A 1:1 copy of the rectangle of the picture at the address: no scaling, no other processing. */
export async function cropToPng(sourceUrl: string, area: PixelRect): Promise<Blob> {
  const image = await loadImage(sourceUrl);
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d');
  if (!context) throw new Error(photoTexts.canvasUnavailable);

  canvas.width = area.width;
  canvas.height = area.height;
  context.drawImage(image, area.x, area.y, area.width, area.height, 0, 0, area.width, area.height);

  const png = await encodePng(canvas);
  if (!png) throw new Error(photoTexts.blobCreationFailed);
  return png;
}
