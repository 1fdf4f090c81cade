import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { invokeCommand, openDialog, openWindow, saveDialog, writeFileBytes } from './bridge';
import { clearToken, readToken, storeToken } from './tokenStore';

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
});
afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe('invokeCommand', () => {
  it('passes JSON arguments, extra headers and the answer through', async () => {
    bridge.handle('greet', (payload) => `Hello, ${(payload as { name: string }).name}`);
    await expect(invokeCommand('greet', { name: 'Ann' }, { headers: { x: '1' } })).resolves.toBe('Hello, Ann');
    expect(bridge.calls[0]).toEqual({ command: 'greet', payload: { name: 'Ann' }, headers: { x: '1' } });
  });

  it('rejects with the error text of a refused call', async () => {
    await expect(invokeCommand('plugin:fs|nope')).rejects.toBe('Command plugin:fs|nope not found');
  });

  it('rejects when the page runs outside the shell', async () => {
    removeFakeBridge();
    await expect(invokeCommand('greet')).rejects.toThrow();
  });
});

describe('dialogs and files', () => {
  it('asks the save and the folder dialog with their options', async () => {
    bridge.handle('plugin:dialog|save', () => '/home/ann/aged-27.png');
    bridge.handle('plugin:dialog|open', () => null);
    const filters = [{ name: 'PNG', extensions: ['png'] }];
    await expect(saveDialog({ title: 'Save', defaultPath: 'aged-27.png', filters })).resolves.toBe(
      '/home/ann/aged-27.png',
    );
    await expect(openDialog({ directory: true, multiple: false, title: 'Folder' })).resolves.toBeNull();
    expect(bridge.calls.map((call) => call.payload)).toEqual([
      { options: { title: 'Save', defaultPath: 'aged-27.png', filters } },
      { options: { directory: true, multiple: false, title: 'Folder' } },
    ]);
  });

  it('writes the bytes as the raw body, the path URI-encoded in a header', async () => {
    bridge.handle('plugin:fs|write_file', () => null);
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);
    await expect(writeFileBytes('/home/ann/My Pictures/äge 27%.png', bytes)).resolves.toBeUndefined();
    const [call] = bridge.calls;
    expect(call.payload).toBe(bytes);
    expect(call.headers).toEqual({
      path: '%2Fhome%2Fann%2FMy%20Pictures%2F%C3%A4ge%2027%25.png',
      options: '{}',
    });
  });

  it('passes a refused write on as a rejection', async () => {
    bridge.fail('plugin:fs|write_file', 'forbidden path: /etc/passwd');
    await expect(writeFileBytes('/etc/passwd', new Uint8Array())).rejects.toBe('forbidden path: /etc/passwd');
  });
});

describe('openWindow', () => {
  const options = { url: 'https://pay.example/cs_1', title: 'Checkout', width: 520, height: 840 };

  it('returns at once and fires windowCreated when the shell made the window', async () => {
    bridge.handle('plugin:webview|create_webview_window', () => null);
    const created = vi.fn();
    const failed = vi.fn();
    const window = openWindow('checkout-1', options);
    window.once('windowCreated', created);
    window.once('windowCreationError', failed);
    await vi.waitFor(() => expect(created).toHaveBeenCalledOnce());
    expect(failed).not.toHaveBeenCalled();
    expect(bridge.calls[0].payload).toEqual({ options: { ...options, label: 'checkout-1' } });
  });

  it('fires windowCreationError with the error when the shell refused', async () => {
    bridge.fail(
      'plugin:webview|create_webview_window',
      'Command plugin:webview|create_webview_window not allowed by ACL',
    );
    const created = vi.fn();
    const failed = vi.fn();
    const window = openWindow('checkout-2', options);
    window.once('windowCreated', created);
    window.once('windowCreationError', failed);
    await vi.waitFor(() => expect(failed).toHaveBeenCalledOnce());
    expect(failed).toHaveBeenCalledWith('Command plugin:webview|create_webview_window not allowed by ACL');
    expect(created).not.toHaveBeenCalled();
  });
});

describe('token storage', () => {
  it('stores, reads and clears through the native operations', async () => {
    await storeToken('secret-1');
    expect(bridge.keyring.token).toBe('secret-1');
    await expect(readToken()).resolves.toBe('secret-1');
    await clearToken();
    await expect(readToken()).resolves.toBe('');
    expect(bridge.calls.map((call) => call.command)).toEqual([
      'store_token',
      'read_token',
      'clear_token',
      'read_token',
    ]);
    expect(bridge.callsOf('store_token')[0].payload).toEqual({ token: 'secret-1' });
  });

  it.each([
    ['read_token', 'TOKEN READ ERROR:', () => readToken()],
    ['store_token', 'TOKEN STORE ERROR:', () => storeToken('x')],
    ['clear_token', 'TOKEN CLEAR ERROR:', () => clearToken()],
  ])('a failing %s is logged with %s and goes no further', async (command, label, operation) => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    bridge.fail(command, 'keyring locked');
    const outcome = await operation();
    expect(outcome === undefined || outcome === '').toBe(true);
    expect(consoleError).toHaveBeenCalledWith(label, 'keyring locked');
  });
});
