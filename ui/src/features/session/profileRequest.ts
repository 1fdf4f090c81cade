// GET "/me": the account of a token.
import type { UserProfile } from '../../screen/types';
import { serviceRequest } from '../../service/client';
import { sessionTexts } from './texts';

/** The service answered, but gave no account for the token. */
export class ProfileRefused extends Error {
  constructor() {
    super(sessionTexts.unauthorized);
    this.name = 'ProfileRefused';
  }
}

/** An account is an object with keys: an empty object or an array is no account. */
export function isUserProfile(value: unknown): value is UserProfile {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && Object.keys(value).length > 0;
}

/** The token's profile; rejects with ProfileRefused, or with the request's own error when unreachable or not JSON. */
export async function requestProfile(token: string): Promise<UserProfile> {
  const answer = await serviceRequest('/me', { method: 'GET', token });
  if (!answer.ok || !isUserProfile(answer.body?.user)) throw new ProfileRefused();
  return answer.body.user;
}
