import { act, fireEvent, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { rememberStorageKey, tokenStorageKey } from '../../constants';
import { deferred, type FakeAnswer } from '../../test/fakeService';
import { beginTokenReadAtStart } from './startupRestore';
import {
  renderScreen,
  restartPage,
  screen,
  setUpPage,
  statusPill,
  summaryValue,
  tearDownPage,
  type PageFixture,
} from '../../test/renderScreen';

const ann = { email: 'ann@example.com', credits: 3 };

let page: PageFixture;
beforeEach(() => {
  page = setUpPage();
});
afterEach(tearDownPage);

/** A service that knows one account and one token per sign-in. */
function serveAccount(user = ann, token = 'tok-ann') {
  page.service.route('POST /login', { json: { access_token: token, user } });
  page.service.route('POST /register', { json: { access_token: token, user: { ...user, credits: 0 } } });
  page.service.route('GET /me', (request) =>
    request.headers.authorization === `Bearer ${token}`
      ? { json: { user } }
      : { status: 401, json: { detail: 'Invalid token' } },
  );
}

function fillForm(email: string, password: string, remember = false) {
  fireEvent.change(screen.getByRole('textbox', { name: 'Email' }), { target: { value: email } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: password } });
  if (remember) fireEvent.click(screen.getByRole('checkbox', { name: 'Remember me' }));
}

function accountCard(): HTMLElement {
  return screen.getByText('Email', { selector: 'span' }).closest('.summary-card') as HTMLElement;
}

async function signIn(email = ann.email, password = 'secret', remember = false) {
  fillForm(email, password, remember);
  fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
  await screen.findByRole('button', { name: 'Logout' });
}

// After a sign-in the session loader checks the new token and then refreshes the profile: two "/me".
async function untilSignInChecked(token = 'tok-ann') {
  const checks = () => page.service.requestsTo('GET /me').filter((r) => r.headers.authorization === `Bearer ${token}`);
  await waitFor(() => expect(checks()).toHaveLength(2));
}

describe('signing in', () => {
  it('sends the trimmed e-mail and the password exactly as typed, then shows the card', async () => {
    serveAccount();
    renderScreen();
    await signIn('  ann@example.com  ', '  se cret ');

    const [login] = page.service.requestsTo('POST /login');
    expect(login.form).toEqual([
      ['email', 'ann@example.com'],
      ['password', '  se cret '],
    ]);
    expect(login.headers.authorization).toBeUndefined();
    expect(statusPill()).toHaveTextContent('Connected as ann@example.com');
    expect(summaryValue(accountCard(), 'Credits')).toBe('3');
    // The loader checks the new token too.
    await waitFor(() => expect(page.service.requestsTo('GET /me').length).toBeGreaterThan(0));
    expect(page.service.requestsTo('GET /me')[0].headers.authorization).toBe('Bearer tok-ann');
  });

  it.each([
    ['an empty e-mail', '', 'secret'],
    ['an e-mail of spaces', '   ', 'secret'],
    ['an empty password', 'ann@example.com', ''],
    ['a password of spaces only', 'ann@example.com', '   '],
  ])('refuses %s without sending anything', async (_, email, password) => {
    renderScreen();
    fillForm(email, password);
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    expect(page.alert).toHaveBeenCalledWith('Enter email and password.');
    expect(page.service.requests).toEqual([]);
  });

  it('submits from "Login" while in login mode; "Register" in register mode changes nothing', async () => {
    serveAccount();
    renderScreen();
    fireEvent.click(screen.getByRole('button', { name: 'Register' }));
    fireEvent.click(screen.getByRole('button', { name: 'Register' }));
    expect(screen.getByRole('button', { name: 'Create account' })).toBeInTheDocument();
    expect(page.service.requests).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Login' }));
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(page.service.requests).toEqual([]);

    fillForm(ann.email, 'secret');
    fireEvent.click(screen.getByRole('button', { name: 'Login' }));
    await screen.findByRole('button', { name: 'Logout' });
    expect(page.service.requestsTo('POST /login')).toHaveLength(1);
  });

  it('disables the submit button with "Please wait..." while the request is in flight', async () => {
    const answer = deferred<FakeAnswer>();
    page.service.route('POST /login', () => answer.promise);
    renderScreen();
    fillForm(ann.email, 'secret');
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    expect(await screen.findByRole('button', { name: 'Please wait...' })).toBeDisabled();
    await act(async () => answer.resolve({ status: 401, json: { detail: 'Invalid credentials' } }));
    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeEnabled();
  });

  it.each([
    [
      'a refusal with detail',
      { status: 401, json: { detail: 'Invalid credentials' } } as FakeAnswer,
      'Invalid credentials',
    ],
    ['a refusal without detail', { status: 500, json: {} } as FakeAnswer, 'Authentication failed.'],
    ['an unreachable service', 'unreachable' as FakeAnswer, 'Load failed'],
  ])('alerts %s and logs AUTH ERROR:, changing nothing else', async (_, answer, message) => {
    page.service.route('POST /login', answer);
    renderScreen();
    fillForm(ann.email, 'secret');
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    await waitFor(() => expect(page.alert).toHaveBeenCalledWith(message));
    expect(page.consoleError).toHaveBeenCalledWith('AUTH ERROR:', expect.anything());
    expect(statusPill()).toHaveTextContent(/^Ready\.$/);
    expect(screen.getByLabelText('Password')).toHaveValue('secret');
    expect(page.bridge.calls.filter((call) => call.command !== 'plugin:dialog|message')).toEqual([]);
  });

  it('after a registration, "Account created for " gives way to "Connected as "', async () => {
    const me = deferred<FakeAnswer>();
    page.service.route('POST /register', {
      json: { access_token: 'tok-new', user: { email: 'bo@example.com', credits: 0 } },
    });
    page.service.route('GET /me', () => me.promise);
    renderScreen();
    fireEvent.click(screen.getByRole('button', { name: 'Register' }));
    fillForm('bo@example.com', 'secret');
    fireEvent.click(screen.getByRole('button', { name: 'Create account' }));
    await waitFor(() => expect(statusPill()).toHaveTextContent('Account created for bo@example.com'));
    expect(summaryValue(accountCard(), 'Status')).toBe('Purchase required');
    await act(async () => me.resolve({ json: { user: { email: 'bo@example.com', credits: 0 } } }));
    await waitFor(() => expect(statusPill()).toHaveTextContent('Connected as bo@example.com'));
  });
});

describe('the account card', () => {
  it.each([
    [0, 'Purchase required'],
    [1, 'Ready to generate'],
  ])('at a balance of %i reads "%s"', async (credits, status) => {
    serveAccount({ email: ann.email, credits });
    renderScreen();
    await signIn();
    expect(summaryValue(accountCard(), 'Status')).toBe(status);
    expect(summaryValue(accountCard(), 'Email')).toBe(ann.email);
  });

  it('"Buy credits" opens the credits dialog and sends nothing', async () => {
    serveAccount();
    renderScreen();
    await signIn();
    await untilSignInChecked();
    const before = page.service.requests.length;
    fireEvent.click(screen.getByRole('button', { name: 'Buy credits' }));
    expect(screen.getByText('Credits required')).toBeInTheDocument();
    expect(page.service.requests.length).toBe(before);
  });
});

describe('remembered sign-in across a restart', () => {
  it('with "Remember me" the token is kept in the protected storage and used after a restart', async () => {
    serveAccount();
    renderScreen();
    await signIn(ann.email, 'secret', true);
    expect(page.bridge.keyring.token).toBe('tok-ann');
    expect(localStorage.getItem(rememberStorageKey)).toBe('true');

    restartPage();
    expect(screen.getByRole('checkbox', { name: 'Remember me' })).not.toBeChecked();
    await screen.findByRole('button', { name: 'Logout' });
    expect(statusPill()).toHaveTextContent('Connected as ann@example.com');
    expect(page.service.requestsTo('GET /me').at(-1)!.headers.authorization).toBe('Bearer tok-ann');
    expect(Object.keys(localStorage)).toEqual([rememberStorageKey]);
  });

  it('without "Remember me" nothing is kept and the form shows after a restart', async () => {
    serveAccount();
    localStorage.setItem(rememberStorageKey, 'true');
    page.bridge.keyring.token = 'older-token';
    renderScreen();
    await waitFor(() => expect(page.bridge.callsOf('read_token')).toHaveLength(1));
    await screen.findByText('Session expired. Please sign in again.');
    await signIn();
    expect(page.bridge.keyring.token).toBeNull();
    expect(localStorage.getItem(rememberStorageKey)).toBeNull();
    await untilSignInChecked();

    const meBefore = page.service.requestsTo('GET /me').length;
    restartPage();
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    await act(async () => {});
    expect(page.bridge.callsOf('read_token')).toHaveLength(1);
    expect(page.service.requestsTo('GET /me').length).toBe(meBefore);
  });

  it('an unreachable service at start signs out and clears the token, keeping the flag', async () => {
    localStorage.setItem(rememberStorageKey, 'true');
    page.bridge.keyring.token = 'tok-ann';
    page.service.route('GET /me', 'unreachable');
    renderScreen();
    await waitFor(() => expect(statusPill()).toHaveTextContent('Session expired. Please sign in again.'));
    expect(page.bridge.keyring.token).toBeNull();
    expect(localStorage.getItem(rememberStorageKey)).toBe('true');
    expect(page.consoleError).toHaveBeenCalledWith('LOAD PROFILE ERROR:', expect.any(TypeError));
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeInTheDocument();
  });

  it.each([
    ['with the flag', 'true', true],
    ['without the flag', null, false],
  ])('a token left under orvanta_token %s is moved or dropped, and the key is gone', async (_, flag, used) => {
    serveAccount(ann, 'left-behind');
    if (flag) localStorage.setItem(rememberStorageKey, flag);
    localStorage.setItem(tokenStorageKey, 'left-behind');
    renderScreen();
    if (used) await screen.findByRole('button', { name: 'Logout' });
    else await act(async () => {});

    expect(localStorage.getItem(tokenStorageKey)).toBeNull();
    expect(page.bridge.callsOf('store_token').map((call) => call.payload)).toEqual(
      used ? [{ token: 'left-behind' }] : [],
    );
    expect(page.bridge.keyring.token).toBe(used ? 'left-behind' : null);
    expect(page.service.requestsTo('GET /me')).toHaveLength(used ? 2 : 0); // the loader's check and its refresh
  });

  it.each([
    ['a remembered sign-in sends its read before the first render', null, ['read_token']],
    ['a leftover token waits to be stored first', 'left-behind', []],
  ])('%s, and the restore reads once', async (_, leftover, sentBeforeRender) => {
    serveAccount(ann, leftover ?? 'tok-ann');
    localStorage.setItem(rememberStorageKey, 'true');
    if (leftover) localStorage.setItem(tokenStorageKey, leftover);
    else page.bridge.keyring.token = 'tok-ann';
    beginTokenReadAtStart();
    expect(page.bridge.calls.map((call) => call.command)).toEqual(sentBeforeRender);

    renderScreen();
    await screen.findByRole('button', { name: 'Logout' });
    expect(page.bridge.calls.map((call) => call.command)).toEqual(
      leftover ? ['store_token', 'read_token'] : ['read_token'],
    );
  });

  it('restores once under StrictMode', async () => {
    serveAccount();
    localStorage.setItem(rememberStorageKey, 'true');
    page.bridge.keyring.token = 'tok-ann';
    renderScreen();
    await screen.findByRole('button', { name: 'Logout' });
    await waitFor(() => expect(page.service.requestsTo('GET /me')).toHaveLength(2));
    expect(page.bridge.callsOf('read_token')).toHaveLength(1);
  });
});

describe('refreshing the profile', () => {
  it('"Refresh profile" with the service unreachable reads "Profile reloaded." and keeps the card', async () => {
    serveAccount();
    renderScreen();
    await signIn();
    await waitFor(() => expect(page.service.requestsTo('GET /me')).toHaveLength(2));
    page.service.route('GET /me', 'unreachable');
    fireEvent.click(screen.getByRole('button', { name: 'Refresh profile' }));
    await waitFor(() => expect(statusPill()).toHaveTextContent(/^Profile reloaded\.$/));
    expect(page.consoleError).toHaveBeenCalledWith('REFRESH PROFILE ERROR:', expect.any(TypeError));
    expect(summaryValue(accountCard(), 'Credits')).toBe('3');
    expect(page.bridge.keyring.token).toBeNull();
    expect(screen.getByRole('button', { name: 'Logout' })).toBeInTheDocument();
  });

  it('puts a new balance on the card', async () => {
    serveAccount();
    renderScreen();
    await signIn();
    page.service.route('GET /me', { json: { user: { ...ann, credits: 33 } } });
    fireEvent.click(screen.getByRole('button', { name: 'Refresh profile' }));
    await waitFor(() => expect(summaryValue(accountCard(), 'Credits')).toBe('33'));
    expect(statusPill()).toHaveTextContent('Profile reloaded.');
  });
});

describe('logout', () => {
  it('shows the form in login mode with the e-mail kept and the password emptied', async () => {
    serveAccount();
    renderScreen();
    fireEvent.click(screen.getByRole('button', { name: 'Register' }));
    fireEvent.click(screen.getByRole('button', { name: 'Login' }));
    await signIn(ann.email, 'secret', true);
    fireEvent.click(screen.getByRole('button', { name: 'Logout' }));

    expect(await screen.findByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(statusPill()).toHaveTextContent(/^Disconnected\.$/);
    expect(screen.getByRole('textbox', { name: 'Email' })).toHaveValue(ann.email);
    expect(screen.getByLabelText('Password')).toHaveValue('');
    expect(screen.getByRole('checkbox', { name: 'Remember me' })).toBeChecked();
    await waitFor(() => expect(page.bridge.keyring.token).toBeNull());
    expect(localStorage.getItem(rememberStorageKey)).toBe('true');
  });
});

describe('a logout pressed as soon as the card shows', () => {
  /** Clicks "Logout" from the very mutation that shows it, before React runs the effects of that render. */
  function logoutOnceShown(): Promise<void> {
    return new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        const button = screen.queryByRole('button', { name: 'Logout' });
        if (!button) return;
        observer.disconnect();
        fireEvent.click(button);
        resolve();
      });
      observer.observe(document.body, { childList: true, subtree: true });
    });
  }

  it('signs out for good: the session check of the dropped token, due after it, sends nothing', async () => {
    serveAccount();
    const login = deferred<FakeAnswer>();
    page.service.route('POST /login', () => login.promise);
    renderScreen();
    fillForm(ann.email, 'secret');
    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    const loggedOut = logoutOnceShown();
    login.resolve({ json: { access_token: 'tok-ann', user: ann } });
    await loggedOut;
    // Runs the effects still due: a session check would send its "/me" right away.
    await act(async () => {});

    expect(page.service.requestsTo('GET /me')).toEqual([]);
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeInTheDocument();
    expect(statusPill()).toHaveTextContent(/^Disconnected\.$/);
  });
});

describe('answers that arrive after the session has ended', () => {
  it('a late "/me" of the sign-in check puts no account back after logout', async () => {
    const lateMe = deferred<FakeAnswer>();
    serveAccount();
    page.service.route('GET /me', () => lateMe.promise);
    renderScreen();
    await signIn();
    fireEvent.click(screen.getByRole('button', { name: 'Logout' }));
    await screen.findByRole('button', { name: 'Sign in' });

    await act(async () => lateMe.resolve({ json: { user: ann } }));
    expect(statusPill()).toHaveTextContent(/^Disconnected\.$/);
    expect(screen.queryByRole('button', { name: 'Logout' })).toBeNull();
  });

  it('a late "Refresh profile" neither shows the account nor replaces "Disconnected."', async () => {
    serveAccount();
    renderScreen();
    await signIn();
    await waitFor(() => expect(page.service.requestsTo('GET /me')).toHaveLength(2));
    const lateMe = deferred<FakeAnswer>();
    page.service.route('GET /me', () => lateMe.promise);
    fireEvent.click(screen.getByRole('button', { name: 'Refresh profile' }));
    fireEvent.click(screen.getByRole('button', { name: 'Logout' }));
    await act(async () => lateMe.resolve({ json: { user: ann } }));
    expect(statusPill()).toHaveTextContent(/^Disconnected\.$/);
    expect(screen.queryByRole('button', { name: 'Logout' })).toBeNull();
  });

  it('a remembered token that fails late does not end a sign-in made meanwhile', async () => {
    localStorage.setItem(rememberStorageKey, 'true');
    page.bridge.keyring.token = 'stale';
    const staleMe = deferred<FakeAnswer>();
    serveAccount();
    page.service.route('GET /me', (request) =>
      request.headers.authorization === 'Bearer stale' ? staleMe.promise : { json: { user: ann } },
    );
    renderScreen();
    await waitFor(() => expect(page.service.requestsTo('GET /me')).toHaveLength(1));
    await signIn(ann.email, 'secret', true);

    await act(async () => staleMe.resolve({ status: 401, json: { detail: 'expired' } }));
    expect(statusPill()).toHaveTextContent('Connected as ann@example.com');
    expect(screen.getByRole('button', { name: 'Logout' })).toBeInTheDocument();
    expect(page.bridge.keyring.token).toBe('tok-ann');
    expect(page.consoleError).not.toHaveBeenCalledWith('LOAD PROFILE ERROR:', expect.anything());
  });

  it('a sign-in made before the remembered token has been read is not replaced by it', async () => {
    localStorage.setItem(rememberStorageKey, 'true');
    const stored = deferred<string>();
    page.bridge.handle('read_token', () => stored.promise);
    serveAccount();
    renderScreen();
    await signIn();
    await act(async () => stored.resolve('stale'));
    expect(page.service.requestsTo('GET /me').map((request) => request.headers.authorization)).not.toContain(
      'Bearer stale',
    );
    expect(statusPill()).toHaveTextContent('Connected as ann@example.com');
  });
});
