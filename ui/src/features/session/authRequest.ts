// POST "/login" or "/register" with the form's e-mail and password.
import type { AuthMode, UserProfile } from '../../screen/types';
import { serviceRequest } from '../../service/client';
import { isUserProfile } from './profileRequest';
import { sessionTexts } from './texts';

export interface SignedIn {
  token: string;
  user: UserProfile;
}

/** The service refused the sign-in; the message is its `detail` or the fixed fallback. */
export class AuthRefused extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'AuthRefused';
  }
}

const authPaths: Record<AuthMode, string> = { login: '/login', register: '/register' };

function refusalMessage(body: unknown): string {
  const detail = (body as { detail?: unknown } | null)?.detail;
  return typeof detail === 'string' && detail !== '' ? detail : sessionTexts.authenticationFailed;
}

export async function requestSignIn(mode: AuthMode, email: string, password: string): Promise<SignedIn> {
  const form = new FormData();
  form.append('email', email);
  form.append('password', password);
  const answer = await serviceRequest(authPaths[mode], { method: 'POST', form });
  const token: unknown = answer.body?.access_token;
  const user: unknown = answer.body?.user;
  if (!answer.ok || typeof token !== 'string' || token === '' || !isUserProfile(user)) {
    throw new AuthRefused(refusalMessage(answer.body));
  }
  return { token, user };
}
