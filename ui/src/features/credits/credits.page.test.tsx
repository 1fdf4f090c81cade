import { act, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CreditsDialog } from './CreditsDialog';
import { createFakeScreen } from '../../test/fakeScreen';
import { deferred, type FakeAnswer } from '../../test/fakeService';
import {
  renderScreen,
  screen,
  setUpPage,
  statusPill,
  summaryValue,
  tearDownPage,
  type PageFixture,
} from '../../test/renderScreen';

const windowCommand = 'plugin:webview|create_webview_window';
const checkoutUrl = 'http://127.0.0.1:8765/checkout/cs_test_42';
const packButtons = ['30 credits \u2014 5\u20ac', '\u2b50 100 credits \u2014 15\u20ac', '300 credits \u2014 40\u20ac'];

let page: PageFixture;

/** "/me" answers the balances in turn, the last one from then on. */
function balances(...credits: number[]) {
  let asked = 0;
  page.service.route('GET /me', () => {
    const value = credits[Math.min(asked++, credits.length - 1)];
    return { json: { user: { email: 'ada@example.com', credits: value } } };
  });
}

async function settle(ms = 0) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

/** Starts the page with a remembered sign-in and waits for the account card. */
async function openSignedIn() {
  localStorage.setItem('orvanta_remember_me', 'true');
  page.bridge.keyring.token = 'token-1';
  renderScreen();
  await settle();
  expect(screen.getByText('Buy credits')).toBeInTheDocument();
}

function creditsDialog(): HTMLElement {
  return screen.getByText('Credits required').closest('.crop-modal-box') as HTMLElement;
}

/** Fills the sign-in form and presses "Sign in"; the answer comes when the test's route gives it. */
async function signInByForm() {
  fireEvent.change(screen.getByRole('textbox', { name: 'Email' }), { target: { value: 'ada@example.com' } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: 'secret' } });
  fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
  await settle();
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
  page = setUpPage();
  page.bridge.handle(windowCommand, () => null);
  page.service.route('POST /create-checkout-session', { json: { url: checkoutUrl } });
});

afterEach(() => {
  tearDownPage();
  vi.useRealTimers();
  window.history.replaceState(null, '', '/');
});

describe('the credits dialog', () => {
  it('shows its title, the balance, the packs and their buttons', async () => {
    balances(7);
    await openSignedIn();
    fireEvent.click(screen.getByText('Buy credits'));
    const dialog = creditsDialog();
    expect(dialog.querySelector('.crop-modal-subtitle')?.textContent).toBe(
      'This app does not offer free generations. Purchase credits before launching a real AI result.',
    );
    const card = dialog.querySelector('.summary-card') as HTMLElement;
    expect([...card.querySelectorAll('.summary-line')].map((line) => line.textContent)).toEqual([
      'Current balance7',
      'Starter30 credits \u2014 5\u20ac',
      'Best Seller100 credits \u2014 15\u20ac',
      'Premium300 credits \u2014 40\u20ac',
    ]);
    expect(summaryValue(card, 'Current balance')).toBe('7');
    const buttons = [...dialog.querySelectorAll('.crop-actions-grid button')];
    expect(buttons.map((button) => [button.textContent, button.className])).toEqual([
      [packButtons[0], 'primary-btn action-btn'],
      [packButtons[1], 'primary-btn action-btn'],
      [packButtons[2], 'primary-btn action-btn'],
      ['Close', 'secondary-btn action-btn'],
    ]);
    expect(buttons.every((button) => (button as HTMLButtonElement).type === 'button')).toBe(true);
  });

  it('reads a balance of 0 with no account shown, and closes only by Close', () => {
    const fake = createFakeScreen({ creditsModalOpen: true });
    const view = render(<CreditsDialog screen={fake.screen()} buyPack={async () => {}} />);
    expect(summaryValue(creditsDialog(), 'Current balance')).toBe('0');
    fireEvent.click(creditsDialog().parentElement as HTMLElement);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(fake.history('creditsModalOpen')).toEqual([]);
    fireEvent.click(screen.getByText('Close'));
    expect(fake.state.creditsModalOpen).toBe(false);
    view.rerender(<CreditsDialog screen={fake.screen()} buyPack={async () => {}} />);
    expect(screen.queryByText('Credits required')).toBeNull();
  });

  it.each([
    { button: packButtons[0], pack: '30' },
    { button: packButtons[1], pack: '100' },
    { button: packButtons[2], pack: '300' },
  ])('"$button" sends pack "$pack"', async ({ button, pack }) => {
    balances(7);
    await openSignedIn();
    fireEvent.click(screen.getByText('Buy credits'));
    fireEvent.click(screen.getByRole('button', { name: button }));
    await settle();
    expect(page.service.requestsTo('POST /create-checkout-session').map((request) => request.json)).toEqual([{ pack }]);
  });
});

describe('a purchase on the page', () => {
  it('opens the checkout window, closes the dialog and shows the new balance within the poll', async () => {
    balances(7);
    await openSignedIn();
    vi.setSystemTime(Date.UTC(2026, 5, 1, 12));
    fireEvent.click(screen.getByText('Buy credits'));
    fireEvent.click(screen.getByRole('button', { name: packButtons[1] }));
    await settle();
    expect(screen.queryByText('Credits required')).toBeNull();
    const [call] = page.bridge.callsOf(windowCommand);
    expect(call.payload).toMatchObject({
      options: { label: `stripe-checkout-${Date.UTC(2026, 5, 1, 12)}`, url: checkoutUrl, width: 520, height: 840 },
    });

    balances(7, 7, 107);
    await settle(4000);
    expect(statusPill().textContent).not.toMatch(/^Credits updated/);
    await settle(2000);
    expect(statusPill().textContent).toBe('Credits updated: 107');
    const card = document.querySelector('.left-panel .summary-card') as HTMLElement;
    expect(summaryValue(card, 'Credits')).toBe('107');
  });

  it('keeps the dialog open and starts nothing when the checkout is refused', async () => {
    balances(7);
    await openSignedIn();
    const before = page.service.requestsTo('GET /me').length;
    page.service.route('POST /create-checkout-session', { status: 409, json: { detail: 'Checkout unavailable' } });
    fireEvent.click(screen.getByText('Buy credits'));
    fireEvent.click(screen.getByRole('button', { name: packButtons[0] }));
    await settle(70_000);
    expect(page.alert).toHaveBeenCalledWith('Checkout unavailable');
    expect(screen.getByText('Credits required')).toBeInTheDocument();
    expect(page.bridge.callsOf(windowCommand)).toEqual([]);
    expect(page.service.requestsTo('GET /me').length).toBe(before);
  });

  it('ends the poll at logout', async () => {
    balances(7);
    await openSignedIn();
    fireEvent.click(screen.getByText('Buy credits'));
    fireEvent.click(screen.getByRole('button', { name: packButtons[0] }));
    await settle(2000);
    const asked = page.service.requestsTo('GET /me').length;
    balances(37);
    fireEvent.click(screen.getByText('Logout'));
    await settle(70_000);
    expect(page.service.requestsTo('GET /me').length).toBe(asked);
    expect(statusPill().textContent).toBe('Disconnected.');
  });
});

describe('a checkout confirmed from the page address', () => {
  it.each<{ answer: FakeAnswer; status: string }>([
    { answer: { json: { credits: 130, credits_added: 100 } }, status: 'Credits updated: 130' },
    { answer: { json: { credits: 130 } }, status: 'Credits synced: 130' },
    { answer: { json: {} }, status: 'Payment confirmed.' },
  ])('after the session load: "$status", and the address loses its query', async ({ answer, status }) => {
    window.history.replaceState(null, '', '/index.html?session_id=cs_test_42');
    page.service.route('POST /confirm-checkout-session', answer);
    balances(130);
    await openSignedIn();
    expect(statusPill().textContent).toBe(status);
    expect(window.location.pathname + window.location.search + window.location.hash).toBe('/index.html');
    expect(page.service.requestsTo('POST /confirm-checkout-session').map((request) => request.json)).toEqual([
      { session_id: 'cs_test_42' },
    ]);
  });

  it('"Refresh profile" sends the id again after a refusal, and reads "Profile reloaded."', async () => {
    window.history.replaceState(null, '', '/?session_id=cs_test_42');
    page.service.route('POST /confirm-checkout-session', { status: 400, json: { detail: 'Not paid yet' } });
    balances(30);
    await openSignedIn();
    expect(statusPill().textContent).toBe('Payment confirmation failed.');
    page.service.route('POST /confirm-checkout-session', { json: { credits: 130, credits_added: 100 } });
    fireEvent.click(screen.getByText('Refresh profile'));
    await settle();
    expect(page.service.requestsTo('POST /confirm-checkout-session')).toHaveLength(2);
    expect(statusPill().textContent).toBe('Profile reloaded.');
    expect(window.location.search).toBe('');
  });
});

describe('a sign-in by the form that answers after the remembered session has shown its card', () => {
  let balance: number;

  /** A remembered token whose "/me" is slow, a sign-in by the form meanwhile, then the remembered card. */
  async function cardShownWithSignInPending(): Promise<() => Promise<void>> {
    balance = 7;
    const rememberedCheck = deferred<FakeAnswer>();
    page.service.route('GET /me', (request) =>
      request.headers.authorization === 'Bearer token-1' && page.service.requestsTo('GET /me').length === 1
        ? rememberedCheck.promise
        : { json: { user: { email: 'ada@example.com', credits: balance } } },
    );
    const login = deferred<FakeAnswer>();
    page.service.route('POST /login', () => login.promise);
    localStorage.setItem('orvanta_remember_me', 'true');
    page.bridge.keyring.token = 'token-1';
    renderScreen();
    await settle();
    await signInByForm();
    rememberedCheck.resolve({ json: { user: { email: 'ada@example.com', credits: 7 } } });
    await settle();
    expect(screen.getByText('Buy credits')).toBeInTheDocument();
    return async () => {
      login.resolve({ json: { access_token: 'token-2', user: { email: 'ada@example.com', credits: 7 } } });
      await settle();
    };
  }

  async function buyStarterPack() {
    fireEvent.click(screen.getByText('Buy credits'));
    fireEvent.click(screen.getByRole('button', { name: packButtons[0] }));
    await settle();
  }

  it('a purchase made after it polls and shows the raised balance', async () => {
    const answerLogin = await cardShownWithSignInPending();
    await buyStarterPack();
    await answerLogin();
    expect(statusPill().textContent).toBe('Connected as ada@example.com');

    await buyStarterPack();
    expect(page.bridge.callsOf(windowCommand)).toHaveLength(2);
    balance = 37;
    await settle(2000);
    expect(statusPill().textContent).toBe('Credits updated: 37');
  });

  it('a checkout being created as it answers still opens its window and polls', async () => {
    const answerLogin = await cardShownWithSignInPending();
    const checkout = deferred<FakeAnswer>();
    page.service.route('POST /create-checkout-session', () => checkout.promise);
    await buyStarterPack();
    await answerLogin();
    checkout.resolve({ json: { url: checkoutUrl } });
    await settle();

    expect(page.bridge.callsOf(windowCommand)).toHaveLength(1);
    expect(screen.queryByText('Credits required')).toBeNull();
    balance = 37;
    await settle(2000);
    expect(statusPill().textContent).toBe('Credits updated: 37');
  });
});

describe('a late refusal of a confirmation sent before a logout', () => {
  it('leaves the id that the next session sent recorded: "Refresh profile" sends nothing meanwhile', async () => {
    window.history.replaceState(null, '', '/?session_id=cs_test_42');
    const answers = [deferred<FakeAnswer>(), deferred<FakeAnswer>()];
    page.service.route('POST /confirm-checkout-session', () => {
      const sent = page.service.requestsTo('POST /confirm-checkout-session').length;
      return answers[sent - 1].promise;
    });
    page.service.route('POST /login', {
      json: { access_token: 'token-2', user: { email: 'ada@example.com', credits: 7 } },
    });
    balances(7);
    await openSignedIn();
    expect(page.service.requestsTo('POST /confirm-checkout-session')).toHaveLength(1);

    fireEvent.click(screen.getByText('Logout'));
    await settle();
    await signInByForm();
    expect(page.service.requestsTo('POST /confirm-checkout-session')).toHaveLength(2);

    answers[0].resolve({ status: 401, json: { detail: 'Invalid token' } });
    await settle();
    fireEvent.click(screen.getByText('Refresh profile'));
    await settle();
    expect(page.service.requestsTo('POST /confirm-checkout-session')).toHaveLength(2);
    expect(statusPill().textContent).toBe('Profile reloaded.');
  });
});
