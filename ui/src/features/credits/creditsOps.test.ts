import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ScreenState, UserProfile } from '../../screen/types';
import { logout } from '../session/logout';
import { refreshProfile } from '../session/refreshProfile';
import { changeSession } from '../session/changeSession';
import { loadSession } from '../session/sessionLoader';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../test/fakeBridge';
import { createFakeScreen, type FakeScreen } from '../../test/fakeScreen';
import { deferred, installFakeService, type FakeAnswer, type FakeService } from '../../test/fakeService';
import { createCreditsOps } from './creditsOps';

const windowCommand = 'plugin:webview|create_webview_window';
const checkoutUrl = 'https://checkout.test/pay/cs_test_1';
const signedIn: Partial<ScreenState> = {
  token: 'token-1',
  user: { email: 'ada@example.com', credits: 5 },
  creditsModalOpen: true,
};
const now = Date.UTC(2026, 0, 2, 3, 4, 5, 678);

let service: FakeService;
let bridge: FakeBridge;
let fake: FakeScreen;
let alert: ReturnType<typeof vi.spyOn>;
let consoleError: ReturnType<typeof vi.spyOn>;

function setUp(state: Partial<ScreenState> = signedIn) {
  fake = createFakeScreen(state);
}

function ops(deps = { refreshProfile: (token?: string) => refreshProfile(fake.screen(), token) }) {
  return createCreditsOps(fake.screen(), deps);
}

/** "/me" answers the balances in turn, the last one from then on. */
function balances(...credits: number[]) {
  let asked = 0;
  service.route('GET /me', () => {
    const value = credits[Math.min(asked++, credits.length - 1)];
    return { json: { user: { email: 'ada@example.com', credits: value } } };
  });
}

const meRequests = () => service.requestsTo('GET /me').length;
const statuses = () => fake.history('statusText');

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(now);
  service = installFakeService();
  bridge = installFakeBridge();
  bridge.handle(windowCommand, () => null);
  service.route('POST /create-checkout-session', { json: { url: checkoutUrl } });
  alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
  consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
  setUp();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  removeFakeBridge();
  window.history.replaceState(null, '', '/');
});

describe('buyPack', () => {
  it.each(['30', '100', '300'] as const)('sends pack "%s" with the token as JSON', async (pack) => {
    await ops().buyPack(pack);
    const [request] = service.requestsTo('POST /create-checkout-session');
    expect(request.bodyText).toBe(JSON.stringify({ pack }));
    expect(request.headers).toMatchObject({ authorization: 'Bearer token-1', 'content-type': 'application/json' });
  });

  it('closes the dialog and opens the checkout window with its options', async () => {
    await ops().buyPack('100');
    expect(fake.state.creditsModalOpen).toBe(false);
    expect(bridge.callsOf(windowCommand).map((call) => call.payload)).toEqual([
      {
        options: {
          label: `stripe-checkout-${now}`,
          url: checkoutUrl,
          title: 'Secure checkout',
          width: 520,
          height: 840,
          center: true,
          resizable: true,
          focus: true,
        },
      },
    ]);
  });

  it.each([
    { signedOut: 'no token', state: { ...signedIn, token: '' } },
    { signedOut: 'no account shown', state: { ...signedIn, user: null } },
  ])('asks to sign in first with $signedOut', async ({ state }) => {
    setUp(state);
    await ops().buyPack('30');
    expect(alert).toHaveBeenCalledWith('Please sign in first.');
    expect(service.requests).toEqual([]);
    expect(fake.state.creditsModalOpen).toBe(true);
  });

  it.each<{ answer: FakeAnswer; shown: string; logged: boolean }>([
    { answer: { status: 400, json: { detail: 'Unknown pack' } }, shown: 'Unknown pack', logged: false },
    { answer: { status: 500, json: {} }, shown: 'Stripe error', logged: false },
    { answer: { status: 200, json: { detail: 'No address' } }, shown: 'No address', logged: false },
    { answer: { status: 200, json: { url: '' } }, shown: 'Stripe error', logged: false },
    { answer: { status: 200, json: null }, shown: 'Stripe error', logged: false },
    { answer: 'unreachable', shown: 'Stripe error', logged: true },
    { answer: { status: 200, raw: '<html>gateway</html>' }, shown: 'Stripe error', logged: true },
  ])('a refused checkout ($shown) opens no window and starts no poll', async ({ answer, shown, logged }) => {
    service.route('POST /create-checkout-session', answer);
    balances(99);
    await ops().buyPack('30');
    await vi.advanceTimersByTimeAsync(70_000);
    expect(alert.mock.calls).toEqual([[shown]]);
    expect(bridge.callsOf(windowCommand)).toEqual([]);
    expect(meRequests()).toBe(0);
    expect(fake.refs.pollingActive.current).toBeNull();
    expect(fake.state.creditsModalOpen).toBe(true);
    expect(consoleError.mock.calls.some((call: unknown[]) => call[0] === 'BUY CREDITS ERROR:')).toBe(logged);
  });

  it('still polls when the native side refuses the window', async () => {
    bridge.fail(windowCommand, 'Command plugin:webview|create_webview_window not allowed by ACL');
    balances(5, 5, 35);
    await ops().buyPack('30');
    await vi.advanceTimersByTimeAsync(0);
    expect(alert).toHaveBeenCalledWith('Unable to open payment window.');
    expect(consoleError).toHaveBeenCalledWith(
      'PAYMENT WINDOW ERROR:',
      'Command plugin:webview|create_webview_window not allowed by ACL',
    );
    expect(fake.state.creditsModalOpen).toBe(false);
    await vi.advanceTimersByTimeAsync(6000);
    expect(meRequests()).toBe(3);
    expect(fake.state.statusText).toBe('Credits updated: 35');
  });

  it('starts the poll without waiting for the window to be created', async () => {
    bridge.handle(windowCommand, () => new Promise(() => {}));
    balances(40);
    await ops().buyPack('30');
    await vi.advanceTimersByTimeAsync(2000);
    expect(fake.state.statusText).toBe('Credits updated: 40');
  });

  it('starts nothing when the session ended while the checkout was being created', async () => {
    const answer = deferred<FakeAnswer>();
    service.route('POST /create-checkout-session', () => answer.promise);
    balances(99);
    const buying = ops().buyPack('30');
    await logout(fake.screen());
    answer.resolve({ json: { url: checkoutUrl } });
    await buying;
    await vi.advanceTimersByTimeAsync(70_000);
    expect(bridge.callsOf(windowCommand)).toEqual([]);
    expect(meRequests()).toBe(0);
  });
});

describe('pollCreditsAfterPurchase', () => {
  it('asks every 2 seconds and reports the first balance above the baseline', async () => {
    balances(5, 5, 5, 35);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(1999);
    expect(meRequests()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(meRequests()).toBe(1);
    await vi.advanceTimersByTimeAsync(6000);
    expect(meRequests()).toBe(4);
    expect(fake.state.statusText).toBe('Credits updated: 35');
    expect(fake.state.user).toEqual({ email: 'ada@example.com', credits: 35 });
    expect(fake.refs.pollingActive.current).toBeNull();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(meRequests()).toBe(4);
  });

  it('two purchases within a minute make one poll with the first baseline', async () => {
    balances(5, 5, 8);
    await ops().buyPack('30');
    await vi.advanceTimersByTimeAsync(3000);
    // the second purchase is made while the card shows a higher balance
    fake.state.user = { email: 'ada@example.com', credits: 8 };
    await ops().buyPack('100');
    expect(bridge.callsOf(windowCommand)).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1000);
    expect(meRequests()).toBe(2);
    await vi.advanceTimersByTimeAsync(2000);
    expect(meRequests()).toBe(3);
    expect(fake.state.statusText).toBe('Credits updated: 8');
  });

  it('brings no status when the balance rises only after the 30th attempt', async () => {
    balances(...Array<number>(30).fill(5), 9);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(120_000);
    expect(meRequests()).toBe(30);
    expect(statuses()).toEqual([]);
    expect(fake.refs.pollingActive.current).toBeNull();
  });

  it('leaves the card with the last profile fetched when the balance never rises', async () => {
    balances(5, 4, 3);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(fake.state.user?.credits).toBe(3);
  });

  it('ends at once with no token, and while another poll runs', async () => {
    balances(99);
    setUp({ ...signedIn, token: '' });
    await ops().pollCreditsAfterPurchase(5);
    setUp();
    fake.refs.pollingActive.current = { baseline: 5, token: 'token-1' };
    await ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(70_000);
    expect(meRequests()).toBe(0);
    expect(fake.refs.pollingActive.current).not.toBeNull();
  });

  it('uses the given token over the screen one', async () => {
    balances(9);
    void ops().pollCreditsAfterPurchase(5, 'token-2');
    await vi.advanceTimersByTimeAsync(2000);
    expect(service.requestsTo('GET /me')[0].headers.authorization).toBe('Bearer token-2');
  });

  it('stops on an unexpected failure and frees the poll', async () => {
    const failing = vi.fn(async (): Promise<UserProfile | null> => {
      throw new Error('profile store broken');
    });
    void ops({ refreshProfile: failing }).pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(failing).toHaveBeenCalledTimes(1);
    expect(consoleError).toHaveBeenCalledWith('CREDITS POLLING ERROR:', expect.any(Error));
    expect(fake.refs.pollingActive.current).toBeNull();
  });

  it('ends at logout: no further request and no status', async () => {
    balances(5, 5, 50);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(4000);
    await logout(fake.screen());
    await vi.advanceTimersByTimeAsync(60_000);
    expect(meRequests()).toBe(2);
    expect(fake.state.statusText).toBe('Disconnected.');
    expect(statuses()).not.toContainEqual(expect.stringMatching(/^Credits updated: /));
  });

  it('puts nothing back on screen when its request answers after the logout', async () => {
    const answer = deferred<FakeAnswer>();
    service.route('GET /me', () => answer.promise);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(2000);
    await logout(fake.screen());
    answer.resolve({ json: { user: { email: 'ada@example.com', credits: 50 } } });
    await vi.advanceTimersByTimeAsync(60_000);
    expect(fake.state.user).toBeNull();
    expect(fake.state.statusText).toBe('Disconnected.');
    expect(meRequests()).toBe(1);
  });

  it.each<[string, FakeAnswer]>([
    ['401', { status: 401, json: { detail: 'Invalid token' } }],
    ['500', { status: 500, json: {} }],
  ])('frees the poll flag when a session load answered %s ends the session', async (_, failure) => {
    balances(5);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(3000);
    service.route('GET /me', failure);
    const noCheckout = { confirmCheckoutFromUrl: async () => false, refreshProfile: async () => null };
    await loadSession(fake.screen(), noCheckout);
    expect(fake.state.statusText).toBe('Session expired. Please sign in again.');
    expect(fake.refs.pollingActive.current).toBeNull();

    // signed in again: the next purchase polls and shows the raised balance
    fake.state.token = 'token-2';
    fake.state.user = { email: 'ada@example.com', credits: 5 };
    balances(40);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(2000);
    expect(fake.state.statusText).toBe('Credits updated: 40');
    expect(fake.refs.pollingActive.current).toBeNull();
  });

  it('leaves the poll flag to the poll of a later purchase', async () => {
    balances(5);
    void ops().pollCreditsAfterPurchase(5);
    await vi.advanceTimersByTimeAsync(3000);
    await logout(fake.screen());
    // signed in again, a new purchase polls under the new session
    fake.state.token = 'token-2';
    fake.state.user = { email: 'ada@example.com', credits: 5 };
    void ops().pollCreditsAfterPurchase(5);
    expect(fake.refs.pollingActive.current).not.toBeNull();
    await vi.advanceTimersByTimeAsync(1000);
    expect(fake.refs.pollingActive.current).not.toBeNull();
    const tokens = () => service.requestsTo('GET /me').map((request) => request.headers.authorization);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(tokens()).toEqual(['Bearer token-1', ...Array(5).fill('Bearer token-2')]);
  });
});

describe('confirmCheckoutFromUrl', () => {
  const confirmed = { json: { credits: 130, credits_added: 100 } };

  function atAddress(address: string) {
    window.history.replaceState(null, '', address);
  }
  const sentIds = () => service.requestsTo('POST /confirm-checkout-session').map((request) => request.json);

  beforeEach(() => {
    balances(130);
    service.route('POST /confirm-checkout-session', confirmed);
  });

  it.each([
    { address: '/?session_id=cs_abc&x=1', sent: 'cs_abc' },
    { address: '/?session_id=cs_abc%26x', sent: 'cs_abc' },
    { address: '/?session_id=cs_abc%3Fmore', sent: 'cs_abc' },
    { address: '/?session_id=cs_abc;more', sent: 'cs_abc' },
    { address: '/?session_id=cs_abc%20more', sent: 'cs_abc' },
    { address: '/?session_id=cs_abc%0Amore', sent: 'cs_abc' },
    { address: '/?session_id=cs_%41b', sent: 'cs_Ab' },
    { address: '/?from=stripe&session_id=cs_xyz#paid', sent: 'cs_xyz' },
  ])('$address sends $sent', async ({ address, sent }) => {
    atAddress(address);
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(true);
    expect(sentIds()).toEqual([{ session_id: sent }]);
    expect(service.requestsTo('POST /confirm-checkout-session')[0].headers.authorization).toBe('Bearer token-1');
  });

  it.each([
    '/',
    '/?session_id=',
    '/?session_id=pi_abc',
    '/?session_id=xcs_abc',
    '/?session_id=%20cs_abc',
    '/?id=cs_abc',
  ])('%s sends nothing and keeps the status', async (address) => {
    atAddress(address);
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(false);
    expect(service.requests).toEqual([]);
    expect(statuses()).toEqual([]);
  });

  it('gives no without a token', async () => {
    atAddress('/?session_id=cs_abc');
    setUp({ ...signedIn, token: '' });
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(false);
    expect(service.requests).toEqual([]);
  });

  it.each([
    { answer: { credits: 130, credits_added: 100 }, status: 'Credits updated: 130' },
    { answer: { credits: 130, credits_added: 0 }, status: 'Credits synced: 130' },
    { answer: { credits: 130 }, status: 'Credits synced: 130' },
    { answer: { credits: 130, credits_added: '100' }, status: 'Credits synced: 130' },
    { answer: { credits: 12.5, credits_added: 2.5 }, status: 'Credits updated: 12.5' },
    { answer: {}, status: 'Payment confirmed.' },
    { answer: { credits: '130', credits_added: 100 }, status: 'Payment confirmed.' },
    { answer: null, status: 'Payment confirmed.' },
  ])('answer $answer reads "$status" and cleans the address', async ({ answer, status }) => {
    atAddress('/app/index.html?session_id=cs_abc#paid');
    const entries = window.history.length;
    service.route('POST /confirm-checkout-session', { json: answer });
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(true);
    expect(statuses()).toEqual(['Confirming payment...', status]);
    expect(window.location.pathname).toBe('/app/index.html');
    expect(window.location.search).toBe('');
    expect(window.location.hash).toBe('');
    expect(window.history.length).toBe(entries);
  });

  it('refreshes the profile with the token before it sets the status', async () => {
    atAddress('/?session_id=cs_abc');
    const refresh = vi.fn(async () => {
      expect(fake.state.statusText).toBe('Confirming payment...');
      return null;
    });
    await ops({ refreshProfile: refresh }).confirmCheckoutFromUrl('token-9');
    expect(refresh).toHaveBeenCalledWith('token-9');
    expect(service.requestsTo('POST /confirm-checkout-session')[0].headers.authorization).toBe('Bearer token-9');
  });

  it('sends nothing for a second call while the first waits', async () => {
    atAddress('/?session_id=cs_abc');
    const answer = deferred<FakeAnswer>();
    service.route('POST /confirm-checkout-session', () => answer.promise);
    const first = ops().confirmCheckoutFromUrl();
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(true);
    answer.resolve(confirmed);
    await expect(first).resolves.toBe(true);
    expect(sentIds()).toHaveLength(1);
  });

  it('sends the same id again after a refusal, and keeps the query meanwhile', async () => {
    atAddress('/?session_id=cs_abc');
    service.route('POST /confirm-checkout-session', { status: 404, json: { detail: 'No such session' } });
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(false);
    expect(fake.state.statusText).toBe('Payment confirmation failed.');
    expect(consoleError).toHaveBeenCalledWith('CONFIRM STRIPE SESSION ERROR:', new Error('No such session'));
    expect(fake.refs.lastConfirmedSessionId.current).toBe('');
    expect(window.location.search).toBe('?session_id=cs_abc');

    service.route('POST /confirm-checkout-session', confirmed);
    await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(true);
    expect(sentIds()).toHaveLength(2);
    expect(fake.state.statusText).toBe('Credits updated: 130');
  });

  it('logs the fallback text for a refusal without detail', async () => {
    atAddress('/?session_id=cs_abc');
    service.route('POST /confirm-checkout-session', { status: 500, json: {} });
    await ops().confirmCheckoutFromUrl();
    expect(consoleError).toHaveBeenCalledWith(
      'CONFIRM STRIPE SESSION ERROR:',
      new Error('Unable to confirm Stripe session.'),
    );
  });

  it.each<FakeAnswer>(['unreachable', { status: 200, raw: '' }])(
    'keeps the id recorded when the service fails to answer (%o)',
    async (answer) => {
      atAddress('/?session_id=cs_abc');
      service.route('POST /confirm-checkout-session', answer);
      await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(false);
      expect(fake.state.statusText).toBe('Payment confirmation failed.');
      expect(window.location.search).toBe('?session_id=cs_abc');
      await expect(ops().confirmCheckoutFromUrl()).resolves.toBe(true);
      expect(sentIds()).toHaveLength(1);
    },
  );

  it.each<FakeAnswer>([{ status: 404, json: { detail: 'No such session' } }, 'unreachable'])(
    'leaves "Disconnected." on view when the confirmation fails after the logout (%o)',
    async (failure) => {
      atAddress('/?session_id=cs_abc');
      const answer = deferred<FakeAnswer>();
      service.route('POST /confirm-checkout-session', () => answer.promise);
      const confirming = ops().confirmCheckoutFromUrl();
      await logout(fake.screen());
      answer.resolve(failure);
      await expect(confirming).resolves.toBe(false);
      expect(fake.state.statusText).toBe('Disconnected.');
      expect(window.location.search).toBe('?session_id=cs_abc');
    },
  );

  it('shows no balance when the session ended while the confirmation waited', async () => {
    atAddress('/?session_id=cs_abc');
    const answer = deferred<FakeAnswer>();
    service.route('POST /confirm-checkout-session', () => answer.promise);
    const confirming = ops().confirmCheckoutFromUrl();
    await logout(fake.screen());
    answer.resolve(confirmed);
    await expect(confirming).resolves.toBe(true);
    expect(fake.state.statusText).toBe('Disconnected.');
    expect(fake.state.user).toBeNull();
    expect(meRequests()).toBe(0);
    expect(window.location.search).toBe('');
  });

  it.each<{ answer: FakeAnswer; status: string; credits: number }>([
    { answer: confirmed, status: 'Credits updated: 130', credits: 130 },
    {
      answer: { status: 404, json: { detail: 'No such session' } },
      status: 'Payment confirmation failed.',
      credits: 5,
    },
  ])('still reads $status when a sign-in took over while it waited', async ({ answer, status, credits }) => {
    atAddress('/?session_id=cs_abc');
    const waiting = deferred<FakeAnswer>();
    service.route('POST /confirm-checkout-session', () => waiting.promise);
    const confirming = ops().confirmCheckoutFromUrl();
    changeSession(fake.refs);
    waiting.resolve(answer);
    await confirming;
    expect(fake.state.statusText).toBe(status);
    expect(fake.state.user?.credits).toBe(credits);
  });
});
