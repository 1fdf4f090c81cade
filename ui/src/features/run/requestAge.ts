// One "/age" request of a run: abortable by Stop until its status and headers have arrived.
import { serviceRequest, type ServiceAnswer } from '../../service/client';
import type { GenerationRun } from '../../screen/types';

export const croppedFileName = 'cropped-portrait.png';

export interface AgeRequest {
  run: GenerationRun;
  token: string;
  photo: File;
  age: number;
}

export async function requestAge({ run, token, photo, age }: AgeRequest): Promise<ServiceAnswer> {
  const form = new FormData();
  form.append('file', photo, croppedFileName);
  form.append('age', String(age));

  const handle = new AbortController();
  run.abortRequest = handle;
  const dropHandle = () => {
    if (run.abortRequest === handle) run.abortRequest = null;
  };
  try {
    return await serviceRequest('/age', {
      method: 'POST',
      token,
      form,
      signal: handle.signal,
      onHeaders: dropHandle,
    });
  } finally {
    dropHandle();
  }
}

/** A request that failed because Stop aborted it. */
export function isAbort(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}
