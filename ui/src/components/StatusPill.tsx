export function StatusPill({ text }: { text: string }) {
  return <div className="status-pill status-pill-wide">{text}</div>;
}
