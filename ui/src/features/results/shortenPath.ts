import { resultTexts } from './texts';

export const shortPathLimit = 52;

/** A service path for a card: whole up to the limit, else "..." and its last `limit` UTF-16 units. */
export function shortenPath(path: string | null | undefined, limit = shortPathLimit): string {
  if (!path) return resultTexts.pathUnavailable;
  if (path.length <= limit) return path;
  return `...${path.slice(path.length - limit)}`;
}
