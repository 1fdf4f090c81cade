// Module constants of the page.

/** The highest age anywhere on the screen. */
export const maxAge = 100;

/** The pause before each image request of a run. */
export const requestPauseMs = 2000;

/** The service's base address, fixed when the page is built; never ends in a slash. */
export const serviceBaseUrl: string = __SERVICE_BASE_URL__;

/** Page-storage key of a token left there by an older build; moved away once at start. */
export const tokenStorageKey = 'orvanta_token';

/** Local-storage key of the remember flag; its only stored value is "true". */
export const rememberStorageKey = 'orvanta_remember_me';
