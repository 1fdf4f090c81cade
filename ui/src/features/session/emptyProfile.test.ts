import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AuthMode } from '../../screen/types';
import { installFakeService, type FakeService } from '../../test/fakeService';
import { AuthRefused, requestSignIn } from './authRequest';
import { ProfileRefused, requestProfile } from './profileRequest';

let service: FakeService;
beforeEach(() => {
  service = installFakeService();
});
afterEach(() => {
  vi.unstubAllGlobals();
});

const emptyProfiles: Array<[string, unknown]> = [
  ['an empty object', {}],
  ['an empty array', []],
  ['an array holding an account', [{ email: 'ann@example.com', credits: 3 }]],
];

describe('a profile present but empty is the failure of its endpoint', () => {
  describe.each<AuthMode>(['login', 'register'])('"/%s"', (mode) => {
    it.each(emptyProfiles)('with %s: refused, with the detail or the fallback', async (_, user) => {
      service.route(`POST /${mode}`, { json: { access_token: 'tok', user } });
      await expect(requestSignIn(mode, 'ann@example.com', 'secret')).rejects.toEqual(
        new AuthRefused('Authentication failed.'),
      );
      service.route(`POST /${mode}`, { json: { access_token: 'tok', user, detail: 'No account' } });
      await expect(requestSignIn(mode, 'ann@example.com', 'secret')).rejects.toEqual(new AuthRefused('No account'));
    });
  });

  it.each(emptyProfiles)('"/me" with %s: refused as an unusable token', async (_, user) => {
    service.route('GET /me', { json: { user } });
    await expect(requestProfile('tok')).rejects.toBeInstanceOf(ProfileRefused);
  });

  it('an account with its keys is still taken', async () => {
    const user = { email: 'ann@example.com', credits: 3 };
    service.route('POST /login', { json: { access_token: 'tok', user } });
    service.route('GET /me', { json: { user } });
    await expect(requestSignIn('login', 'ann@example.com', 'secret')).resolves.toEqual({ token: 'tok', user });
    await expect(requestProfile('tok')).resolves.toEqual(user);
  });
});
