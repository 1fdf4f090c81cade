import { loadImage } from '../photo';

/** Waits until the picture at the address has loaded, then drops it; fails when it does not load. */
export async function preloadImage(url: string): Promise<void> {
  if (!url) throw new Error('no picture address');
  await loadImage(url);
}
