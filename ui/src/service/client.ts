// The one way the page talks to the service: every answer is read as JSON before its status is judged.
import { serviceBaseUrl } from '../constants';

export interface ServiceRequest {
  method: 'GET' | 'POST';
  /** Sent as "Authorization: Bearer <token>" when given. */
  token?: string;
  /** A multipart body; the form encoder sets its own content type and boundary. */
  form?: FormData;
  /** A compact JSON body. */
  json?: object;
  signal?: AbortSignal;
  /** Called once the answer's status and headers have arrived, before its body is read. */
  onHeaders?: () => void;
}

export type JsonFields = Readonly<Record<string, unknown>>;

export interface ServiceAnswer {
  status: number;
  ok: boolean;
  // The parsed JSON body; each caller reads its own keys (a body that is no object has none).
  body: JsonFields | null;
}

/**
 * Sends one request to serviceBaseUrl + path. An unreachable service, an aborted request or a body
 * that is not JSON rejects with fetch's or the JSON reader's own error, whatever the status.
 */
export async function serviceRequest(path: string, request: ServiceRequest): Promise<ServiceAnswer> {
  const headers: Record<string, string> = {};
  let body: BodyInit | undefined;
  if (request.token) headers.Authorization = `Bearer ${request.token}`;
  if (request.form) {
    body = request.form;
  } else if (request.json) {
    headers['Content-Type'] = 'application/json';
    body = JSON.stringify(request.json);
  }

  const response = await fetch(serviceBaseUrl + path, {
    method: request.method,
    headers,
    body,
    signal: request.signal,
  });
  request.onHeaders?.();
  const parsed = (await response.json()) as JsonFields | null;
  return { status: response.status, ok: response.status >= 200 && response.status <= 299, body: parsed };
}
