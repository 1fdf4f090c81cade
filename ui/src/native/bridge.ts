// The page's access to native code, built on the shell's page-side entry point.

export type InvokeArgs = object | Uint8Array | ArrayBuffer;

export interface InvokeOptions {
  headers?: Record<string, string>;
}

interface HearthEntryPoint {
  invoke(command: string, payload: InvokeArgs, options: { headers: Record<string, string> }): Promise<unknown>;
}

declare global {
  interface Window {
    __HEARTH__?: HearthEntryPoint;
  }
}

const noShellMessage = 'native bridge unavailable';

/** Calls a native command; resolves with its answer or rejects with its error text. */
export function invokeCommand<T>(command: string, args: InvokeArgs = {}, options: InvokeOptions = {}): Promise<T> {
  const entryPoint = window.__HEARTH__;
  if (!entryPoint) return Promise.reject(new Error(noShellMessage));
  try {
    return entryPoint.invoke(command, args, { headers: options.headers ?? {} }) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface SaveDialogOptions {
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
}

/** The native save dialog: the chosen path, or null on cancel. */
export function saveDialog(options: SaveDialogOptions): Promise<string | null> {
  return invokeCommand<string | null>('plugin:dialog|save', { options });
}

export interface OpenDialogOptions {
  directory?: boolean;
  multiple?: boolean;
  title?: string;
}

/** The native open dialog: the chosen folder or file(s), or null on cancel. */
export function openDialog(options: OpenDialogOptions): Promise<string | string[] | null> {
  return invokeCommand<string | string[] | null>('plugin:dialog|open', { options });
}

/** Writes the bytes to the path: created, or emptied first when it exists. */
export async function writeFileBytes(path: string, bytes: Uint8Array): Promise<void> {
  await invokeCommand<unknown>('plugin:fs|write_file', bytes, {
    headers: { path: encodeURIComponent(path), options: JSON.stringify({}) },
  });
}

export interface WindowOptions {
  url: string;
  title?: string;
  width?: number;
  height?: number;
  center?: boolean;
  resizable?: boolean;
  focus?: boolean;
}

export type PageWindowEvent = 'windowCreated' | 'windowCreationError';

/** A window being created; its two events stay inside the page. */
export interface PageWindow {
  readonly label: string;
  once(event: 'windowCreated', handler: () => void): void;
  once(event: 'windowCreationError', handler: (error: unknown) => void): void;
}

/** Asks the shell for a new top-level window and returns at once. */
export function openWindow(label: string, options: WindowOptions): PageWindow {
  const handlers: Record<PageWindowEvent, Array<(payload?: unknown) => void>> = {
    windowCreated: [],
    windowCreationError: [],
  };
  const fire = (event: PageWindowEvent, payload?: unknown) => {
    const listeners = handlers[event].splice(0);
    for (const listener of listeners) listener(payload);
  };

  invokeCommand<unknown>('plugin:webview|create_webview_window', { options: { ...options, label } }).then(
    () => fire('windowCreated'),
    (error: unknown) => fire('windowCreationError', error),
  );

  return {
    label,
    once(event: PageWindowEvent, handler: (payload?: unknown) => void) {
      handlers[event].push(handler);
    },
  };
}
