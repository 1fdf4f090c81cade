// The account part of the left panel: the sign-in form, or the card of the signed-in account.
import { useId } from 'react';
import type { UserProfile } from '../../screen/types';
import type { SessionScreen } from './sessionState';
import type { SessionOps } from './sessionOps';
import { SummaryLine } from '../../components/SummaryLine';

type AccountActions = Pick<SessionOps, 'submitAuth' | 'reloadProfile' | 'logout'>;

interface AccountPanelProps {
  screen: SessionScreen;
  session: AccountActions;
}

export function AccountPanel({ screen, session }: AccountPanelProps) {
  const { user } = screen.state;
  return (
    <>
      <div className="panel-header">
        <h2>Account</h2>
        <p>Sign in before launching paid generations.</p>
      </div>
      {user ? (
        <AccountCard user={user} onBuyCredits={() => screen.set.setCreditsModalOpen(true)} session={session} />
      ) : (
        <SignInForm screen={screen} session={session} />
      )}
    </>
  );
}

function AccountCard({
  user,
  onBuyCredits,
  session,
}: {
  user: UserProfile;
  onBuyCredits(): void;
  session: AccountActions;
}) {
  return (
    <>
      <div className="summary-card summary-card-spacious">
        <SummaryLine label="Email" value={user.email} />
        <SummaryLine label="Credits" value={user.credits} />
        <SummaryLine label="Status" value={user.credits > 0 ? 'Ready to generate' : 'Purchase required'} />
      </div>
      <div className="button-row button-row-grid">
        <button type="button" className="secondary-btn action-btn" onClick={onBuyCredits}>
          Buy credits
        </button>
        <button type="button" className="secondary-btn action-btn" onClick={() => void session.reloadProfile()}>
          Refresh profile
        </button>
        <button type="button" className="secondary-btn action-btn" onClick={() => void session.logout()}>
          Logout
        </button>
      </div>
    </>
  );
}

function submitCaption(authBusy: boolean, authMode: SessionScreen['state']['authMode']): string {
  if (authBusy) return 'Please wait...';
  return authMode === 'login' ? 'Sign in' : 'Create account';
}

function SignInForm({ screen, session }: AccountPanelProps) {
  const { state, set } = screen;
  const modeClass = (mode: typeof state.authMode) =>
    state.authMode === mode ? 'segmented-btn active' : 'segmented-btn';
  // "Login" submits when the login form is already shown.
  const onLogin = () => (state.authMode === 'login' ? void session.submitAuth() : set.setAuthMode('login'));
  const modeLabelId = useId();

  return (
    <>
      <div className="field-group">
        <label className="label" id={modeLabelId}>
          Mode
        </label>
        <div className="segmented" role="group" aria-labelledby={modeLabelId}>
          <button type="button" className={modeClass('login')} onClick={onLogin}>
            Login
          </button>
          <button type="button" className={modeClass('register')} onClick={() => set.setAuthMode('register')}>
            Register
          </button>
        </div>
      </div>
      {credentialFields.map(({ name, setter, ...field }) => (
        <CredentialField key={name} id={`account-${name}`} {...field} value={state[name]} onChange={set[setter]} />
      ))}
      <label className="checkbox-label">
        <input
          type="checkbox"
          checked={state.rememberMe}
          onChange={(event) => set.setRememberMe(event.target.checked)}
        />
        Remember me
      </label>
      <div className="button-row button-row-grid">
        <button
          type="button"
          className="primary-btn action-btn"
          disabled={state.authBusy}
          onClick={() => void session.submitAuth()}
        >
          {submitCaption(state.authBusy, state.authMode)}
        </button>
      </div>
    </>
  );
}

// The two text fields of the form, in order.
const credentialFields = [
  { name: 'email', setter: 'setEmail', label: 'Email', type: 'email', placeholder: 'you@example.com' },
  { name: 'password', setter: 'setPassword', label: 'Password', type: 'password', placeholder: 'Minimum 6 characters' },
] as const;

interface CredentialFieldProps {
  id: string;
  label: string;
  type: 'email' | 'password';
  placeholder: string;
  value: string;
  onChange(value: string): void;
}

function CredentialField({ id, label, type, placeholder, value, onChange }: CredentialFieldProps) {
  return (
    <div className="field-group">
      <label className="label" htmlFor={id}>
        {label}
      </label>
      <input
        id={id}
        className="input"
        type={type}
        placeholder={placeholder}
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    </div>
  );
}
