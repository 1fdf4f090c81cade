import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { requestSignIn } from '../features/session/authRequest';
import { requestProfile } from '../features/session/profileRequest';
import { deferred, installFakeService, unreachableMessage, type FakeService } from '../test/fakeService';
import { serviceRequest } from './client';

vi.mock('../constants', async (original) => ({
  ...(await original<typeof import('../constants')>()),
  serviceBaseUrl: 'https://ageing.example/api',
}));

let service: FakeService;
beforeEach(() => {
  service = installFakeService();
});
afterEach(() => vi.unstubAllGlobals());

describe('addresses and headers', () => {
  it('appends "/me" to the base address as it is', async () => {
    service.route('GET /me', { json: { user: { email: 'ann@example.com', credits: 2 } } });
    await requestProfile('tok-1');
    expect(service.requests[0].url).toBe('https://ageing.example/api/me');
    expect(service.requests[0].headers.authorization).toBe('Bearer tok-1');
  });

  it('sends multipart parts in order, with the form encoder choosing the content type', async () => {
    service.route('POST /login', { json: { access_token: 't', user: { email: 'a@b.c', credits: 0 } } });
    await requestSignIn('login', 'a@b.c', ' pass word ');
    const [request] = service.requests;
    expect(request.url).toBe('https://ageing.example/api/login');
    expect(request.form).toEqual([
      ['email', 'a@b.c'],
      ['password', ' pass word '],
    ]);
    expect(request.headers).toEqual({});
  });

  it('sends compact JSON with its content type and the bearer token', async () => {
    service.route('POST /create-checkout-session', { json: { url: 'https://pay.example/cs_1' } });
    await serviceRequest('/create-checkout-session', { method: 'POST', token: 'tok', json: { pack: '30' } });
    const [request] = service.requests;
    expect(request.bodyText).toBe('{"pack":"30"}');
    expect(request.headers).toEqual({ authorization: 'Bearer tok', 'content-type': 'application/json' });
  });

  it('announces the headers before the body has been read', async () => {
    let finishBody!: () => void;
    const body = new ReadableStream<Uint8Array>({
      start(controller) {
        controller.enqueue(new TextEncoder().encode('{"ok":'));
        finishBody = () => {
          controller.enqueue(new TextEncoder().encode('true}'));
          controller.close();
        };
      },
    });
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response(body, { status: 200 })),
    );
    const headersArrived = deferred<void>();
    const answering = serviceRequest('/age', { method: 'POST', onHeaders: () => headersArrived.resolve() });
    await headersArrived.promise;
    finishBody();
    await expect(answering).resolves.toEqual({ status: 200, ok: true, body: { ok: true } });
  });
});

describe('the answer rule', () => {
  it('judges a JSON answer by its status only after reading it', async () => {
    service.route('POST /age', { status: 402, json: { detail: 'no credits' } });
    await expect(serviceRequest('/age', { method: 'POST' })).resolves.toEqual({
      status: 402,
      ok: false,
      body: { detail: 'no credits' },
    });
  });

  it.each([
    ['a 402 without a body', { status: 402, raw: '' }],
    ['a 401 without a body', { status: 401, raw: '' }],
    ['a 200 with an HTML page', { status: 200, raw: '<html>oops</html>' }],
    ['a body cut short', { status: 200, raw: '{"user":' }],
  ])('fails on %s like an unreachable service', async (_, answer) => {
    service.route('GET /me', answer);
    await expect(serviceRequest('/me', { method: 'GET' })).rejects.toBeInstanceOf(SyntaxError);
  });

  it('passes an unreachable service through with its own error', async () => {
    service.route('GET /me', 'unreachable');
    await expect(serviceRequest('/me', { method: 'GET' })).rejects.toThrow(unreachableMessage);
  });
});

describe('sign-in answers', () => {
  it.each([
    [
      '200 without access_token, with detail',
      { status: 200, json: { detail: 'Try later', user: { email: 'a', credits: 0 } } },
      'Try later',
    ],
    [
      '200 without access_token or detail',
      { status: 200, json: { user: { email: 'a', credits: 0 } } },
      'Authentication failed.',
    ],
    [
      '200 with an empty access_token',
      { status: 200, json: { access_token: '', user: { email: 'a', credits: 0 } } },
      'Authentication failed.',
    ],
    ['200 without user', { status: 200, json: { access_token: 't' } }, 'Authentication failed.'],
    ['401 with detail', { status: 401, json: { detail: 'Invalid credentials' } }, 'Invalid credentials'],
    [
      '400 with a non-text detail',
      { status: 400, json: { detail: [{ msg: 'field required' }] } },
      'Authentication failed.',
    ],
  ])('%s fails with its message', async (_, answer, message) => {
    service.route('POST /login', answer);
    await expect(requestSignIn('login', 'a@b.c', 'pw')).rejects.toThrow(message);
  });

  it('401 without a body fails as an unreachable service would', async () => {
    service.route('POST /register', { status: 401, raw: '' });
    await expect(requestSignIn('register', 'a@b.c', 'pw')).rejects.toBeInstanceOf(SyntaxError);
  });

  it('a success carries the token and the profile', async () => {
    service.route('POST /register', {
      status: 201,
      json: { access_token: 'new', user: { email: 'a@b.c', credits: 0 } },
    });
    await expect(requestSignIn('register', 'a@b.c', 'pw')).resolves.toEqual({
      token: 'new',
      user: { email: 'a@b.c', credits: 0 },
    });
    expect(service.requests[0].path).toBe('/register');
  });
});
