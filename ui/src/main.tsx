import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { AppScreen } from './AppScreen';
import { beginTokenReadAtStart } from './features/session';
import './styles.css';

// A remembered sign-in's token read leaves before anything is drawn. The first screen then renders,
// and its mount effects run, while this script runs, not after the first frame.
beginTokenReadAtStart();
const root = createRoot(document.getElementById('root')!);
flushSync(() =>
  root.render(
    <StrictMode>
      <AppScreen />
    </StrictMode>,
  ),
);
