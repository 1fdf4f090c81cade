import { fireEvent } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  renderScreen,
  screen,
  setUpPage,
  statusPill,
  summaryValue,
  tearDownPage,
  type PageFixture,
} from './test/renderScreen';

describe('first display with nothing remembered', () => {
  let page: PageFixture;
  beforeEach(() => {
    page = setUpPage();
    renderScreen();
  });
  afterEach(tearDownPage);

  it('shows the header, the ready pill and the sign-in form in login mode', () => {
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Orvanta to 100');
    expect(screen.getByText('Desktop AI App')).toHaveClass('eyebrow');
    expect(screen.getByText('Premium desktop app for generating aged faces up to 100 years old.')).toHaveClass(
      'subtitle',
    );
    expect(statusPill()).toHaveTextContent(/^Ready\.$/);
    expect(statusPill()).toHaveClass('status-pill', 'status-pill-wide');

    expect(screen.getByRole('button', { name: 'Login' })).toHaveClass('segmented-btn', 'active');
    expect(screen.getByRole('button', { name: 'Register' })).not.toHaveClass('active');
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeEnabled();
    expect(screen.getByPlaceholderText('Minimum 6 characters')).toHaveAttribute('type', 'password');
    expect(screen.getByRole('checkbox', { name: 'Remember me' })).not.toBeChecked();
  });

  it('reads the Summary of the initial state', () => {
    const summary = screen.getByText('Summary').closest('.field-group')!.querySelector('.summary-card') as HTMLElement;
    const expected: Array<[string, string]> = [
      ['Photo', 'None'],
      ['Current age', '24'],
      ['Mode', 'Automatic'],
      ['Output count', '25'],
      ['Credits available', '0'],
    ];
    for (const [label, value] of expected) expect(summaryValue(summary, label), label).toBe(value);
  });

  it('disables Generate only, and shows empty results with no progress box or dialog', () => {
    expect(screen.getByRole('button', { name: 'Generate' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Reset' })).toBeEnabled();
    expect(screen.getByRole('heading', { name: 'No results yet' })).toBeInTheDocument();
    expect(document.querySelector('.results-count-pill')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Download folder' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Download ZIP' })).toBeNull();
    expect(document.querySelector('.floating-progress-wrap')).toBeNull();
    expect(document.querySelector('.crop-modal-overlay')).toBeNull();
  });

  it('lays out the shell in order and sends nothing', () => {
    const shell = document.querySelector('.app-shell')!;
    const order = Array.from(shell.children).map((child) => child.tagName.toLowerCase() + '.' + child.className);
    expect(order[0]).toBe('div.background-glow glow-1');
    expect(order[1]).toBe('div.background-glow glow-2');
    expect(order[2]).toBe('header.topbar');
    expect(order.at(-1)).toBe('main.layout');
    expect(shell.querySelector('form')).toBeNull();
    expect(Array.from(shell.querySelectorAll('button')).every((button) => button.type === 'button')).toBe(true);
    expect(page.service.requests).toEqual([]);
  });
});

describe('names and announcements for a screen reader', () => {
  beforeEach(() => {
    setUpPage();
    renderScreen();
  });
  afterEach(tearDownPage);

  it.each([
    { label: 'Mode (account)', group: 0, buttons: ['Login', 'Register'] },
    { label: 'Mode (ages)', group: 1, buttons: ['Automatic', 'Custom'] },
  ])('the choice of $label is a group named by its label', ({ group, buttons }) => {
    const choice = screen.getAllByRole('group', { name: 'Mode' })[group];
    expect([...choice.querySelectorAll('button')].map((button) => button.textContent)).toEqual(buttons);
  });

  it('names the current age field and the output ages by their labels, in both modes', () => {
    expect(screen.getByRole('spinbutton', { name: 'Current age' })).toHaveValue(24);
    expect(screen.getByRole('group', { name: 'Output ages' })).toHaveTextContent(/^27 • 30 • /);
    fireEvent.click(screen.getByRole('button', { name: 'Custom' }));
    expect(screen.getByRole('textbox', { name: 'Output ages' })).toHaveValue('60 80 100');
  });

  it('makes the status line a polite live region that keeps its place as its text changes', () => {
    const status = screen.getByRole('status');
    expect(status).toBe(statusPill());
    expect(status).toHaveAttribute('aria-live', 'polite');
    expect(status).toHaveTextContent(/^Ready\.$/);
    fireEvent.click(screen.getByRole('button', { name: 'Reset' }));
    expect(screen.getByRole('status')).toBe(status);
    expect(status).toHaveTextContent(/^Reset done\.$/);
  });
});
