import { maxAge } from '../constants';
import { StatusPill } from './StatusPill';

export function Header({ statusPillText }: { statusPillText: string }) {
  return (
    <header className="topbar">
      <div>
        <p className="eyebrow">Desktop AI App</p>
        <h1>{`Orvanta to ${maxAge}`}</h1>
        <p className="subtitle">{`Premium desktop app for generating aged faces up to ${maxAge} years old.`}</p>
      </div>
      <StatusPill text={statusPillText} />
    </header>
  );
}
