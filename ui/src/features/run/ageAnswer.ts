// What the run makes of one successful "/age" answer.
import type { ResultRecord } from '../../screen/types';

/** The answer keys the run reads; an optional key is absent when missing or null. */
export interface AgeAnswerBody {
  image_url?: string | null;
  age?: number | null;
  file_path?: string | null;
  filename?: string | null;
  credits_remaining?: number | null;
}

/** The picture address with a query item that makes it unique: t=<ms since 1970>_<position>. */
export function pictureAddress(imageUrl: string | null | undefined, position: number, nowMs: number): string {
  const url = imageUrl ?? '';
  if (url === '') return '';
  const joiner = url.includes('?') ? '&' : '?';
  return `${url}${joiner}t=${nowMs}_${position}`;
}

/** The record of one image; the requested age stands in for a missing age and file name. */
export function resultRecord(body: AgeAnswerBody, targetAge: number, imageUrl: string): ResultRecord {
  const record: ResultRecord = {
    id: crypto.randomUUID(),
    age: body.age ?? targetAge,
    imageUrl,
    filename: body.filename ?? `aged-${targetAge}.png`,
  };
  if (body.file_path != null) record.filePath = body.file_path;
  return record;
}

/** The run's credit count after an image: the service's balance when it sent one, else one fewer. */
export function creditsAfterImage(body: AgeAnswerBody, count: number): number {
  return body.credits_remaining ?? Math.max(count - 1, 0);
}

/** The error keys of a failed "/age" answer. */
export interface AgeErrorBody {
  detail?: unknown;
  error?: unknown;
  code?: unknown;
}

const insufficientCreditsCode = 'INSUFFICIENT_CREDITS';

/** 402, or the service's own code, means the balance is exhausted. */
export function meansNoCredits(status: number, body: AgeErrorBody | null): boolean {
  return status === 402 || body?.code === insufficientCreditsCode;
}

/** The message of any other failed answer: its detail, else its error, else the fallback. */
export function failureMessage(body: AgeErrorBody | null, fallback: string): string {
  for (const value of [body?.detail, body?.error]) {
    if (value != null && value !== '') return typeof value === 'string' ? value : JSON.stringify(value);
  }
  return fallback;
}
