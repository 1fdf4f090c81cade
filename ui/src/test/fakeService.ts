// A fake fetch with routes, recording every request it receives.
import { vi, type Mock } from 'vitest';
import { serviceBaseUrl } from '../constants';

export interface RecordedFilePart {
  filename: string;
  type: string;
  size: number;
}

export interface RecordedRequest {
  method: string;
  url: string;
  /** The address without serviceBaseUrl in front, or the whole address for other hosts. */
  path: string;
  /** Header names in lower case. */
  headers: Record<string, string>;
  /** Multipart parts in the order they were appended. */
  form?: Array<[string, string | RecordedFilePart]>;
  /** The raw text of a text body. */
  bodyText?: string;
  /** The parsed JSON of a text body, when it is JSON. */
  json?: unknown;
  credentials?: RequestCredentials;
  signal?: AbortSignal | null;
}

/** One answer of a route: a JSON body, a raw body, or no connection at all. */
export type FakeAnswer =
  | { status?: number; json: unknown; headers?: Record<string, string> }
  | { status?: number; raw: string; headers?: Record<string, string> }
  | 'unreachable';

export type RouteHandler = (request: RecordedRequest) => FakeAnswer | Promise<FakeAnswer>;

export interface FakeService {
  fetch: Mock;
  requests: RecordedRequest[];
  /** Routes are keyed "METHOD /path" (path after serviceBaseUrl, query excluded). */
  route(key: string, answer: FakeAnswer | RouteHandler): void;
  requestsTo(key: string): RecordedRequest[];
}

/** The message WebKit gives a fetch that cannot reach its address. */
export const unreachableMessage = 'Load failed';

function recordForm(form: FormData): Array<[string, string | RecordedFilePart]> {
  const parts: Array<[string, string | RecordedFilePart]> = [];
  form.forEach((value, name) => {
    if (typeof value === 'string') parts.push([name, value]);
    else parts.push([name, { filename: value.name, type: value.type, size: value.size }]);
  });
  return parts;
}

function record(input: RequestInfo | URL, init: RequestInit = {}): RecordedRequest {
  const url = String(input instanceof Request ? input.url : input);
  const path = url.startsWith(serviceBaseUrl) ? url.slice(serviceBaseUrl.length) : url;
  const headers: Record<string, string> = {};
  new Headers(init.headers).forEach((value, name) => (headers[name] = value));
  const recorded: RecordedRequest = {
    method: (init.method ?? 'GET').toUpperCase(),
    url,
    path,
    headers,
    credentials: init.credentials,
    signal: init.signal,
  };
  if (init.body instanceof FormData) recorded.form = recordForm(init.body);
  else if (typeof init.body === 'string') {
    recorded.bodyText = init.body;
    try {
      recorded.json = JSON.parse(init.body);
    } catch {
      // a text body that is not JSON stays as text
    }
  }
  return recorded;
}

function abortError(): DOMException {
  return new DOMException('The operation was aborted.', 'AbortError');
}

function toResponse(answer: Exclude<FakeAnswer, 'unreachable'>): Response {
  const text = 'json' in answer ? JSON.stringify(answer.json) : answer.raw;
  return new Response(text, { status: answer.status ?? 200, headers: answer.headers });
}

/** Stubs the global fetch. Unrouted requests answer 404 with a JSON detail. */
export function installFakeService(): FakeService {
  const routes = new Map<string, RouteHandler>();
  const requests: RecordedRequest[] = [];

  const fetchMock = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const request = record(input, init);
    requests.push(request);
    const signal = init?.signal;
    if (signal?.aborted) throw abortError();
    const key = `${request.method} ${request.path.split('?')[0]}`;
    const handler = routes.get(key) ?? (() => ({ status: 404, json: { detail: `no route ${key}` } }));
    const answering = Promise.resolve(handler(request));
    const aborted = new Promise<never>((_, reject) => {
      signal?.addEventListener('abort', () => reject(abortError()), { once: true });
    });
    const answer = await Promise.race([answering, aborted]);
    if (answer === 'unreachable') throw new TypeError(unreachableMessage);
    return toResponse(answer);
  });

  vi.stubGlobal('fetch', fetchMock);
  return {
    fetch: fetchMock,
    requests,
    route: (key, answer) => void routes.set(key, typeof answer === 'function' ? answer : () => answer),
    requestsTo: (key) => {
      const [method, path] = key.split(' ');
      return requests.filter((r) => r.method === method && r.path.split('?')[0] === path);
    },
  };
}

/** A promise with its settle functions, for answers that a test releases later. */
export function deferred<T>(): { promise: Promise<T>; resolve(value: T): void; reject(error: unknown): void } {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
