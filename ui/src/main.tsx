import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { AppScreen } from './AppScreen';
import './styles.css';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AppScreen />
  </StrictMode>,
);
