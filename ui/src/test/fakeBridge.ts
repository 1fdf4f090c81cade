// A stand-in for the shell's page-side entry point, with an in-memory protected token storage.
import { vi, type Mock } from 'vitest';

export interface BridgeCall {
  command: string;
  payload: unknown;
  headers: Record<string, string>;
}

export type BridgeHandler = (payload: unknown, headers: Record<string, string>) => unknown;

export interface FakeBridge {
  invoke: Mock;
  /** Every call in the order it was made. */
  calls: BridgeCall[];
  /** The protected storage's token; null when nothing is stored. */
  keyring: { token: string | null };
  /** Answers a command with a handler (its value resolves, its throw rejects). */
  handle(command: string, handler: BridgeHandler): void;
  /** Makes a command reject with the given error. */
  fail(command: string, error: unknown): void;
  callsOf(command: string): BridgeCall[];
}

/** Installs window.__HEARTH__; read_token, store_token, clear_token and message boxes work out of the box. */
export function installFakeBridge(): FakeBridge {
  const keyring: { token: string | null } = { token: null };
  const handlers = new Map<string, BridgeHandler>([
    ['read_token', () => keyring.token],
    [
      'store_token',
      (payload) => {
        keyring.token = (payload as { token: string }).token;
        return null;
      },
    ],
    [
      'clear_token',
      () => {
        keyring.token = null;
        return null;
      },
    ],
    ['plugin:dialog|message', () => null],
  ]);
  const calls: BridgeCall[] = [];

  const invoke = vi.fn(async (command: string, payload: unknown, options?: { headers?: Record<string, string> }) => {
    const headers = options?.headers ?? {};
    calls.push({ command, payload, headers });
    const handler = handlers.get(command);
    if (!handler) throw `Command ${command} not found`;
    return handler(payload, headers);
  });

  window.__HEARTH__ = { invoke };
  return {
    invoke,
    calls,
    keyring,
    handle: (command, handler) => void handlers.set(command, handler),
    fail: (command, error) =>
      void handlers.set(command, () => {
        throw error;
      }),
    callsOf: (command) => calls.filter((call) => call.command === command),
  };
}

export function removeFakeBridge(): void {
  delete window.__HEARTH__;
}
