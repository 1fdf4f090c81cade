import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../test/fakeBridge';
import { createFakeScreen } from '../../test/fakeScreen';
import { logout } from './logout';

let bridge: FakeBridge;
beforeEach(() => {
  bridge = installFakeBridge();
  bridge.keyring.token = 'tok';
});
afterEach(removeFakeBridge);

describe('logout', () => {
  it('signs out and leaves the photo, the ages, the results and the form fields alone', async () => {
    const photo = new File(['png'], 'cropped-portrait.png', { type: 'image/png' });
    const results = [{ id: 'r1', age: 27, imageUrl: 'http://svc/r1.png', filename: 'aged-27.png' }];
    const fake = createFakeScreen({
      token: 'tok',
      user: { email: 'ann@example.com', credits: 4 },
      email: 'ann@example.com',
      password: 'secret',
      authMode: 'register',
      rememberMe: true,
      croppedFile: photo,
      previewUrl: 'blob:preview',
      results,
      currentAge: 40,
      ageMode: 'custom',
    });
    fake.refs.lastConfirmedSessionId.current = 'cs_1';
    fake.refs.pollingActive.current = { baseline: 4, token: 'tok' };

    await logout(fake.screen());

    expect(fake.state).toMatchObject({
      token: '',
      user: null,
      password: '',
      authMode: 'login',
      statusText: 'Disconnected.',
      email: 'ann@example.com',
      rememberMe: true,
      croppedFile: photo,
      previewUrl: 'blob:preview',
      results,
      currentAge: 40,
      ageMode: 'custom',
    });
    expect(fake.refs.lastConfirmedSessionId.current).toBe('');
    expect(fake.refs.pollingActive.current).toBeNull();
    expect(fake.refs.sessionEpoch.current).toBe(1);
    expect(fake.refs.signOutEpoch.current).toBe(1);
    expect(bridge.keyring.token).toBeNull();
  });
});
