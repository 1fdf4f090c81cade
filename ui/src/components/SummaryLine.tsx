// One line of a summary card: a label and its value.
export function SummaryLine({ label, value }: { label: string; value: string | number }) {
  return (
    <div className="summary-line">
      <span>{label}</span>
      <strong>{value}</strong>
    </div>
  );
}
