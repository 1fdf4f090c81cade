// Renders the whole screen as the page does (StrictMode), against a fake shell and a fake service.
import { StrictMode } from 'react';
import { cleanup, configure, render, screen, within } from '@testing-library/react';
import { vi } from 'vitest';
import { AppScreen } from '../AppScreen';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from './fakeBridge';
import { installFakeService, type FakeService } from './fakeService';

// The whole screen renders slowly when every test file runs at once; wait longer for it.
configure({ asyncUtilTimeout: 5000 });

export interface PageFixture {
  bridge: FakeBridge;
  service: FakeService;
  alert: ReturnType<typeof vi.fn>;
  consoleError: ReturnType<typeof vi.spyOn>;
}

/** Fresh page storage, shell, service, alert and console for one test. */
export function setUpPage(): PageFixture {
  localStorage.clear();
  const alert = vi.fn();
  vi.stubGlobal('alert', alert);
  window.alert = alert;
  return {
    bridge: installFakeBridge(),
    service: installFakeService(),
    alert,
    consoleError: vi.spyOn(console, 'error').mockImplementation(() => {}),
  };
}

export function tearDownPage(): void {
  cleanup();
  removeFakeBridge();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  localStorage.clear();
}

export function renderScreen() {
  return render(
    <StrictMode>
      <AppScreen />
    </StrictMode>,
  );
}

/** Closes the window and starts the program again: page storage and the protected storage stay. */
export function restartPage() {
  cleanup();
  return renderScreen();
}

export function statusPill(): HTMLElement {
  return document.querySelector('.status-pill') as HTMLElement;
}

/** The value shown beside a label in the summary card that holds the label. */
export function summaryValue(card: HTMLElement, label: string): string {
  const line = within(card)
    .getAllByText(label, { selector: 'span' })
    .map((span) => span.closest('.summary-line') as HTMLElement)[0];
  return line.querySelector('strong')?.textContent ?? '';
}

export { screen };
