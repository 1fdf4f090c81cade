// jsdom has no object addresses: hands out numbered blob addresses and records their release.
import { vi } from 'vitest';

export function stubObjectUrls() {
  let made = 0;
  const create = vi.fn((_object: Blob | MediaSource) => `blob:orvanta/${++made}`);
  const revoke = vi.fn((_url: string) => {});
  Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
  return {
    create,
    revoke,
    /** The object an address was made for. */
    objectOf: (url: string) => create.mock.calls[Number(url.split('/').pop()) - 1]?.[0],
    released: () => revoke.mock.calls.map(([url]) => url),
  };
}
