// The remembered access token, kept in the system's protected per-user storage by the shell.
import { invokeCommand } from './bridge';

/** The remembered token, or the empty text when none is stored or the read fails. */
export async function readToken(): Promise<string> {
  try {
    const token = await invokeCommand<unknown>('read_token');
    return typeof token === 'string' ? token : '';
  } catch (error) {
    console.error('TOKEN READ ERROR:', error);
    return '';
  }
}

/** Keeps the token, replacing any stored one. */
export async function storeToken(token: string): Promise<void> {
  try {
    await invokeCommand<unknown>('store_token', { token });
  } catch (error) {
    console.error('TOKEN STORE ERROR:', error);
  }
}

/** Forgets the stored token. */
export async function clearToken(): Promise<void> {
  try {
    await invokeCommand<unknown>('clear_token');
  } catch (error) {
    console.error('TOKEN CLEAR ERROR:', error);
  }
}
