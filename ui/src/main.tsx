import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { AppScreen } from './AppScreen';
import './styles.css';

// The first screen renders, and its mount effects run, while this script runs: the start-up restore's
// bridge call then leaves before the page has loaded rather than after its first frame.
const root = createRoot(document.getElementById('root')!);
flushSync(() =>
  root.render(
    <StrictMode>
      <AppScreen />
    </StrictMode>,
  ),
);
