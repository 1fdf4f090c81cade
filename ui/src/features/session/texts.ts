// Every text the account session shows or logs.
export const sessionTexts = {
  enterEmailAndPassword: 'Enter email and password.',
  authenticationFailed: 'Authentication failed.',
  unauthorized: 'Unauthorized',
  connectedAs: (email: string) => `Connected as ${email}`,
  accountCreatedFor: (email: string) => `Account created for ${email}`,
  sessionExpired: 'Session expired. Please sign in again.',
  pleaseSignInFirst: 'Please sign in first.',
  profileReloaded: 'Profile reloaded.',
  disconnected: 'Disconnected.',
} as const;

export const sessionConsoleLabels = {
  auth: 'AUTH ERROR:',
  loadProfile: 'LOAD PROFILE ERROR:',
  refreshProfile: 'REFRESH PROFILE ERROR:',
} as const;
