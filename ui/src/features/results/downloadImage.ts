/** A bad status of an image download; its message is the caller's text. */
export class ImageDownloadError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'ImageDownloadError';
    this.status = status;
  }
}

/**
 * The bytes at a result's address, unchanged: a plain cross-origin GET with no credentials and no
 * header of the page's own. A status outside 200-299 fails with `failureText(status)`.
 */
export async function downloadImage(url: string, failureText: (status: number) => string): Promise<Uint8Array> {
  const response = await fetch(url, { method: 'GET', mode: 'cors', credentials: 'omit' });
  if (response.status < 200 || response.status > 299) {
    throw new ImageDownloadError(failureText(response.status), response.status);
  }
  return new Uint8Array(await response.arrayBuffer());
}
