// Buying a credit pack through the checkout window, watching the balance, confirming a checkout.
import { sameEpoch } from '../../lib/epoch';
import { sleep } from '../../lib/sleep';
import { openWindow } from '../../native/bridge';
import type { CreditPoll, UserProfile } from '../../screen/types';
import type { CreditsScreen } from './creditsState';
import { serviceRequest } from '../../service/client';
import {
  checkoutSessionId,
  checkoutWindowLabelPrefix,
  checkoutWindowOptions,
  confirmationStatus,
  detailOf,
} from './checkout';
import type { PackName } from './packs';
import { creditsTexts } from './texts';

export const pollAttempts = 30;
export const pollIntervalMs = 2000;

export interface CreditsDeps {
  refreshProfile(token?: string): Promise<UserProfile | null>;
}

export interface CreditsOps {
  buyPack(pack: PackName): Promise<void>;
  pollCreditsAfterPurchase(baseline: number, token?: string): Promise<void>;
  confirmCheckoutFromUrl(token?: string): Promise<boolean>;
}

export function createCreditsOps(screen: CreditsScreen, deps: CreditsDeps): CreditsOps {
  const { set, refs } = screen;

  // The checkout address for the pack, or null once the failure has been shown.
  async function createCheckout(token: string, pack: PackName): Promise<string | null> {
    try {
      const answer = await serviceRequest('/create-checkout-session', { method: 'POST', token, json: { pack } });
      const url: unknown = answer.body?.url;
      if (answer.ok && typeof url === 'string' && url !== '') return url;
      window.alert(detailOf(answer.body) ?? creditsTexts.checkoutFailed);
    } catch (error) {
      console.error(creditsTexts.buyErrorLabel, error);
      window.alert(creditsTexts.checkoutFailed);
    }
    return null;
  }

  function openCheckoutWindow(url: string): void {
    const checkout = openWindow(checkoutWindowLabelPrefix + Date.now(), checkoutWindowOptions(url));
    checkout.once('windowCreationError', (event) => {
      console.error(creditsTexts.paymentWindowErrorLabel, event);
      window.alert(creditsTexts.paymentWindowFailed);
    });
  }

  async function buyPack(pack: PackName): Promise<void> {
    const { token, user } = screen.state;
    if (!token || !user) {
      window.alert(creditsTexts.signInFirst);
      return;
    }
    const stillSignedIn = sameEpoch(refs.signOutEpoch);
    const url = await createCheckout(token, pack);
    // A checkout that answers after a sign-out belongs to an account no longer on screen; one that
    // answers after a sign-in made meanwhile still opens.
    if (url === null || !stillSignedIn()) return;

    set.setCreditsModalOpen(false);
    const baseline = user.credits;
    openCheckoutWindow(url);
    void pollCreditsAfterPurchase(baseline, token);
  }

  async function watchBalance({ baseline, token }: CreditPoll, hasEnded: () => boolean): Promise<void> {
    try {
      for (let attempt = 0; attempt < pollAttempts; attempt += 1) {
        await sleep(pollIntervalMs);
        if (hasEnded()) return;
        const profile = await deps.refreshProfile(token);
        if (hasEnded()) return;
        if (profile && profile.credits > baseline) {
          set.setStatusText(creditsTexts.creditsUpdated + profile.credits);
          return;
        }
      }
    } catch (error) {
      if (!hasEnded()) console.error(creditsTexts.pollingErrorLabel, error);
    }
  }

  async function pollCreditsAfterPurchase(baseline: number, token: string = screen.state.token): Promise<void> {
    if (!token || refs.pollingActive.current) return;
    const poll: CreditPoll = { baseline, token };
    refs.pollingActive.current = poll;
    // The end or change of the session (logout, a failed session load, a sign-in) takes the poll
    // away; from then on it touches nothing.
    const hasEnded = () => refs.pollingActive.current !== poll;

    await watchBalance(poll, hasEnded);
    if (!hasEnded()) refs.pollingActive.current = null;
  }

  async function confirmCheckoutFromUrl(token: string = screen.state.token): Promise<boolean> {
    if (!token) return false;
    const sessionId = checkoutSessionId(window.location.search);
    if (!sessionId) return false;
    if (sessionId === refs.lastConfirmedSessionId.current) return true;

    refs.lastConfirmedSessionId.current = sessionId;
    set.setStatusText(creditsTexts.confirmingPayment);
    // After a sign-out the outcome belongs to an account that has left the screen; a sign-in made
    // meanwhile still sees it.
    const stillSignedIn = sameEpoch(refs.signOutEpoch);
    try {
      const answer = await serviceRequest('/confirm-checkout-session', {
        method: 'POST',
        token,
        json: { session_id: sessionId },
      });
      if (!answer.ok) {
        // Forgotten only while it is still this request's: after a sign-out the next session may
        // have sent the same id again.
        if (stillSignedIn()) refs.lastConfirmedSessionId.current = '';
        throw new Error(detailOf(answer.body) ?? creditsTexts.confirmationRefused);
      }
      if (stillSignedIn()) await deps.refreshProfile(token);
      if (stillSignedIn()) set.setStatusText(confirmationStatus(answer.body));
      window.history.replaceState(window.history.state, '', window.location.pathname);
      return true;
    } catch (error) {
      console.error(creditsTexts.confirmErrorLabel, error);
      if (stillSignedIn()) set.setStatusText(creditsTexts.confirmationFailed);
      return false;
    }
  }

  return { buyPack, pollCreditsAfterPurchase, confirmCheckoutFromUrl };
}
