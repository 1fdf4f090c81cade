export function AppScreen() {
  return <div className="app-shell">Orvanta</div>;
}
