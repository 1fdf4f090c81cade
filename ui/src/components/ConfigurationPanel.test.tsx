import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ScreenState } from '../screen/types';
import { createFakeScreen } from '../test/fakeScreen';
import { renderScreen, screen, setUpPage, summaryValue, tearDownPage } from '../test/renderScreen';
import { ConfigurationPanel } from './ConfigurationPanel';

const photo = new File([new Uint8Array([137])], 'cropped-portrait.png', { type: 'image/png' });
const range = (from: number, to: number) => Array.from({ length: (to - from) / 3 + 1 }, (_, i) => from + 3 * i);

const summaryCard = () => screen.getByText('Output count').closest('.summary-card') as HTMLElement;
const summary = (label: string) => summaryValue(summaryCard(), label);
const ageField = () =>
  screen.getByText('Current age', { selector: 'label' }).parentElement?.querySelector('input') as HTMLInputElement;
const readout = () => document.querySelector('.readout-box') as HTMLElement | null;
const customField = () => screen.getByPlaceholderText('Example: 60 80 100') as HTMLInputElement;
const modeButton = (caption: string) => screen.getByRole('button', { name: caption });

describe('the Configuration panel on the page', () => {
  afterEach(tearDownPage);

  function open() {
    setUpPage();
    renderScreen();
  }

  it('starts with its header, the automatic ages of 24 and the first summary', () => {
    open();
    const header = screen.getByText('Configuration').parentElement as HTMLElement;
    expect(header.className).toBe('panel-header');
    expect(header.style.marginTop).toBe('18px');
    expect(header.querySelector('p')?.textContent).toBe(
      'Import a photo, crop it, then choose the current age and output ages.',
    );
    expect(readout()?.className).toBe('readout-box readout-box-tall');
    expect(readout()?.textContent).toBe(range(27, 99).join(' \u2022 '));
    expect(['Photo', 'Current age', 'Mode', 'Output count', 'Credits available'].map(summary)).toEqual([
      'None',
      '24',
      'Automatic',
      '25',
      '0',
    ]);
    expect(ageField()).toMatchObject({ type: 'number', min: '0', max: '100', value: '24' });
    expect(modeButton('Automatic').className).toBe('segmented-btn active');
    expect(modeButton('Custom').className).toBe('segmented-btn');
    expect(screen.getByText('Generate')).toBeDisabled();
    expect(screen.getByText('Reset')).toBeEnabled();
  });

  it.each([
    { typed: '0', field: '0', shown: range(3, 99).join(' \u2022 '), count: '33' },
    { typed: '1', field: '1', shown: range(4, 100).join(' \u2022 '), count: '33' },
    { typed: '97', field: '97', shown: '100', count: '1' },
    { typed: '98', field: '98', shown: 'No age available', count: '0' },
    { typed: '', field: '0', shown: range(3, 99).join(' \u2022 '), count: '33' },
    { typed: '30.5', field: '30.5', shown: [33.5, 36.5].join(' \u2022 '), count: '23', prefix: true },
    // outside the field's bounds a value is brought into them
    { typed: '150', field: '100', shown: 'No age available', count: '0' },
    { typed: '-5', field: '0', shown: range(3, 99).join(' \u2022 '), count: '33' },
  ])('current age "$typed" shows $count ages', ({ typed, field, shown, count, prefix }) => {
    open();
    fireEvent.change(ageField(), { target: { value: typed } });
    expect(ageField().value).toBe(field);
    expect(summary('Current age')).toBe(field);
    if (prefix) expect(readout()?.textContent?.startsWith(shown)).toBe(true);
    else expect(readout()?.textContent).toBe(shown);
    expect(summary('Output count')).toBe(count);
  });

  it('keeps the typed ages through a switch of mode', () => {
    open();
    fireEvent.click(modeButton('Custom'));
    expect(readout()).toBeNull();
    expect(customField()).toMatchObject({ type: 'text', value: '60 80 100', className: 'input' });
    expect([summary('Mode'), summary('Output count')]).toEqual(['Custom', '3']);
    expect(modeButton('Custom').className).toBe('segmented-btn active');

    fireEvent.change(customField(), { target: { value: '100, 60;80 | 70/90  60' } });
    expect(summary('Output count')).toBe('5');
    fireEvent.click(modeButton('Automatic'));
    expect(summary('Output count')).toBe('25');
    fireEvent.click(modeButton('Custom'));
    expect(customField().value).toBe('100, 60;80 | 70/90  60');
    expect(summary('Output count')).toBe('5');
  });

  it.each([
    { text: '1e2 0x3C 62.5', count: '3' },
    { text: '150 -5 0', count: '0' },
    { text: '', count: '0' },
    { text: '60 years 80', count: '2' },
  ])('counts "$text" as $count custom ages', ({ text, count }) => {
    open();
    fireEvent.click(modeButton('Custom'));
    fireEvent.change(customField(), { target: { value: text } });
    expect(summary('Output count')).toBe(count);
  });
});

describe('Generate and Reset', () => {
  afterEach(cleanup);

  const ready: Partial<ScreenState> = { croppedFile: photo, user: { email: 'ada@example.com', credits: 0 } };

  function renderPanel(state: Partial<ScreenState>, outputAges = [60, 80]) {
    const run = { generateAgedImages: vi.fn(async () => {}), resetAll: vi.fn() };
    const fake = createFakeScreen(state);
    render(
      <ConfigurationPanel screen={fake.screen()} outputAges={outputAges} photo={{ onFileChosen: vi.fn() }} run={run} />,
    );
    return run;
  }

  it.each([
    { case: 'ready, with a balance of 0', state: ready, ages: [60], generate: 'Generate', enabled: true, reset: true },
    {
      case: 'no cropped photo',
      state: { ...ready, croppedFile: null },
      ages: [60],
      generate: 'Generate',
      enabled: false,
      reset: true,
    },
    { case: 'no age', state: ready, ages: [], generate: 'Generate', enabled: false, reset: true },
    {
      case: 'signed out',
      state: { ...ready, user: null },
      ages: [60],
      generate: 'Generate',
      enabled: false,
      reset: true,
    },
    {
      case: 'a run busy',
      state: { ...ready, isGenerating: true },
      ages: [60],
      generate: 'Generating...',
      enabled: false,
      reset: false,
    },
    {
      case: 'an export busy',
      state: { ...ready, isSaving: true },
      ages: [60],
      generate: 'Generate',
      enabled: false,
      reset: false,
    },
  ])('$case', ({ state, ages, generate, enabled, reset }) => {
    renderPanel(state, ages);
    const generateButton = screen.getByText(generate) as HTMLButtonElement;
    expect(generateButton.className).toBe('primary-btn action-btn');
    expect(generateButton.disabled).toBe(!enabled);
    expect((screen.getByText('Reset') as HTMLButtonElement).disabled).toBe(!reset);
  });

  it('hands the presses to the run', () => {
    const run = renderPanel(ready);
    fireEvent.click(screen.getByText('Generate'));
    fireEvent.click(screen.getByText('Reset'));
    expect(run.generateAgedImages).toHaveBeenCalledTimes(1);
    expect(run.resetAll).toHaveBeenCalledTimes(1);
  });

  it('shows the balance and the photo name in the summary, and everything else stays usable while busy', () => {
    renderPanel({ ...ready, user: { email: 'ada@example.com', credits: 42 }, isGenerating: true, isSaving: true });
    expect([summary('Photo'), summary('Credits available')]).toEqual(['cropped-portrait.png', '42']);
    const usable = [ageField(), modeButton('Automatic'), modeButton('Custom'), document.querySelector('.upload-box')];
    expect(usable.every((control) => !(control as HTMLButtonElement).disabled)).toBe(true);
  });
});
