// The remember flag in the page's local storage; its only stored value is "true".
import { rememberStorageKey, tokenStorageKey } from '../../constants';

export function isRememberFlagSet(): boolean {
  return localStorage.getItem(rememberStorageKey) === 'true';
}

export function setRememberFlag(remember: boolean): void {
  if (remember) localStorage.setItem(rememberStorageKey, 'true');
  else localStorage.removeItem(rememberStorageKey);
}

export function hasLeftoverToken(): boolean {
  return localStorage.getItem(tokenStorageKey) !== null;
}

/** Takes a token that an older build left in the page's storage; the key is gone afterwards. */
export function takeLeftoverToken(): string {
  const leftover = localStorage.getItem(tokenStorageKey) ?? '';
  localStorage.removeItem(tokenStorageKey);
  return leftover;
}
