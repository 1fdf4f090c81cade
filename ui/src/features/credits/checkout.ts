// The checkout window's options, the checkout session id in the page's address and the confirmation's status.
import type { WindowOptions } from '../../native/bridge';
import { creditsTexts } from './texts';

export const checkoutWindowLabelPrefix = 'stripe-checkout-';

export function checkoutWindowOptions(url: string): WindowOptions {
  return {
    url,
    title: creditsTexts.checkoutWindowTitle,
    width: 520,
    height: 840,
    center: true,
    resizable: true,
    focus: true,
  };
}

const sessionIdPrefix = 'cs_';
const sessionIdEnd = /[&?;\s]/;

/** The checkout session id of a query ("?session_id=cs_..."), or the empty text when there is none. */
export function checkoutSessionId(query: string): string {
  const value = new URLSearchParams(query).get('session_id') ?? '';
  const id = value.split(sessionIdEnd)[0].trim();
  return id.startsWith(sessionIdPrefix) ? id : '';
}

/** The status after a confirmed checkout, from the numbers the service gave. */
export function confirmationStatus(answer: { credits?: unknown; credits_added?: unknown } | null): string {
  const credits = answer?.credits;
  const added = answer?.credits_added;
  if (typeof credits !== 'number') return creditsTexts.paymentConfirmed;
  const raised = typeof added === 'number' && added > 0;
  return (raised ? creditsTexts.creditsUpdated : creditsTexts.creditsSynced) + credits;
}

/** A failure answer's own message when it has one. */
export function detailOf(body: unknown): string | undefined {
  const detail = (body as { detail?: unknown } | null)?.detail;
  return typeof detail === 'string' && detail !== '' ? detail : undefined;
}
