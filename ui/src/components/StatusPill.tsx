// The status line: a polite live region, so a screen reader hears each new text.
export function StatusPill({ text }: { text: string }) {
  return (
    <div className="status-pill status-pill-wide" role="status" aria-live="polite">
      {text}
    </div>
  );
}
