import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ResultRecord } from '../../screen/types';
import { ResultsPanel, type ResultsPanelProps } from './ResultsPanel';

afterEach(cleanup);

const longPath = '/srv/renders/job-7f3a9c21/portraits/final/r2/aged-60.png';
const records: ResultRecord[] = [
  { id: 'a', age: 60, imageUrl: 'https://images.test/a.png?t=1_0', filePath: longPath, filename: 'aged-60.png' },
  { id: 'b', age: 62.5, imageUrl: 'https://images.test/b.png?t=1_1', filename: '<b>bold</b>.png' },
];

function renderPanel(props: Partial<ResultsPanelProps> = {}) {
  const handlers = {
    onSaveAllToFolder: vi.fn(),
    onSaveResultsZip: vi.fn(),
    onSaveOneResult: vi.fn(),
    onDeleteResult: vi.fn(),
  };
  const view = render(
    <ResultsPanel results={records} isGenerating={false} isSaving={false} {...handlers} {...props} />,
  );
  return { ...handlers, view };
}

describe('ResultsPanel', () => {
  it('empty: the empty state, no count pill and no export buttons', () => {
    const { view } = renderPanel({ results: [] });
    expect(screen.getByRole('heading', { level: 2, name: 'Results' })).toBeInTheDocument();
    expect(screen.getByText('Save images individually, in a folder, or as a ZIP.')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 3, name: 'No results yet' })).toBeInTheDocument();
    expect(screen.getByText('Add a photo, crop it, then launch generation.')).toBeInTheDocument();
    expect(view.container.querySelector('.empty-state.empty-state-boxed .empty-illustration')).toHaveTextContent('🧬');
    expect(view.container.querySelector('.results-count-pill')).toBeNull();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    [[records[0]], '1 image(s)'],
    [records, '2 image(s)'],
  ])('the count pill', (list, text) => {
    const { view } = renderPanel({ results: list });
    expect(view.container.querySelector('.panel-header.panel-header-split .results-count-pill')).toHaveTextContent(
      text,
    );
  });

  it('one card per record, in order, with its age, picture, name and path', () => {
    const { view } = renderPanel();
    const cards = view.container.querySelectorAll('.results-grid > .result-card.result-card-premium');
    expect(cards).toHaveLength(2);
    const first = within(cards[0] as HTMLElement);
    expect(first.getByText('Age 60')).toHaveClass('result-badge', 'result-badge-static');
    expect(first.getByText('Generated image')).toHaveClass('result-card-meta');
    expect(first.getByRole('img')).toHaveAttribute('src', records[0].imageUrl);
    expect(first.getByRole('img')).toHaveAttribute('alt', 'Age 60');
    expect(first.getByText('aged-60.png')).toHaveClass('result-filename');
    const path = cards[0].querySelector('.result-filepath');
    expect(path).toHaveTextContent('.../renders/job-7f3a9c21/portraits/final/r2/aged-60.png');
    expect(path).toHaveAttribute('title', longPath);
  });

  it('a record without a path reads "Path unavailable" as text and tooltip; names are plain text', () => {
    const { view } = renderPanel();
    const card = view.container.querySelectorAll('.result-card')[1];
    const path = card.querySelector('.result-filepath');
    expect(path).toHaveTextContent('Path unavailable');
    expect(path).toHaveAttribute('title', 'Path unavailable');
    expect(card.querySelector('.result-filename')).toHaveTextContent('<b>bold</b>.png');
    expect(card.querySelector('b')).toBeNull();
    expect(within(card as HTMLElement).getByText('Age 62.5')).toBeInTheDocument();
  });

  it('the buttons run their operations with the record or its id', () => {
    const handlers = renderPanel();
    fireEvent.click(screen.getByRole('button', { name: 'Download folder' }));
    fireEvent.click(screen.getByRole('button', { name: 'Download ZIP' }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Save as...' })[1]);
    fireEvent.click(screen.getAllByRole('button', { name: 'Delete' })[0]);
    expect(handlers.onSaveAllToFolder).toHaveBeenCalledTimes(1);
    expect(handlers.onSaveResultsZip).toHaveBeenCalledTimes(1);
    expect(handlers.onSaveOneResult).toHaveBeenCalledWith(records[1]);
    expect(handlers.onDeleteResult).toHaveBeenCalledWith('a');
  });

  it.each([
    ['idle', false, false, ['Download folder', 'Download ZIP'], false],
    ['generating', true, false, ['Download folder', 'Download ZIP'], true],
    ['saving', false, true, ['Saving...', 'Creating ZIP...'], true],
  ])('%s: captions and enabling', (_, isGenerating, isSaving, captions, disabled) => {
    const { view } = renderPanel({ isGenerating, isSaving });
    const batch = [...view.container.querySelectorAll('.top-actions-grid > button.primary-btn.top-action-btn')];
    expect(batch.map((b) => b.textContent)).toEqual(captions);
    const cardButtons = screen.getAllByRole('button', { name: /Save as\.\.\.|Delete/ });
    for (const button of [...batch, ...cardButtons]) {
      expect(button).toHaveAttribute('type', 'button');
      if (disabled) expect(button).toBeDisabled();
      else expect(button).toBeEnabled();
    }
  });
});
