import { describe, expect, it } from 'vitest';
import { progressPercent, statusPillText } from './progress';
import type { Progress } from '../../screen/types';

const busy = (progress: Progress, statusText = 'Generating age 27...') => ({
  isGenerating: true,
  progress,
  statusText,
});

describe('status pill of a three-age run', () => {
  it.each([
    ['at the start', { completed: 0, total: 3, activeIndex: 1 }, 'Processing 1/3 — 0% done'],
    ['after the first image', { completed: 1, total: 3, activeIndex: 2 }, 'Processing 2/3 — 33% done'],
    ['after the second image', { completed: 2, total: 3, activeIndex: 3 }, 'Processing 3/3 — 67% done'],
    ['after the third image', { completed: 3, total: 3, activeIndex: 4 }, 'Processing 3/3 — 100% done'],
  ])('%s', (_, progress, text) => {
    expect(statusPillText(busy(progress))).toBe(text);
  });

  it('shows the status text once the run has closed, and while a busy run has no total yet', () => {
    const done = { completed: 3, total: 3, activeIndex: 4 };
    expect(statusPillText({ isGenerating: false, progress: done, statusText: 'Generation complete.' })).toBe(
      'Generation complete.',
    );
    expect(statusPillText(busy({ completed: 0, total: 0, activeIndex: 0 }, 'Starting...'))).toBe('Starting...');
  });
});

describe('progressPercent', () => {
  it.each([
    [0, 0, 0],
    [1, 8, 13],
    [3, 8, 38],
    [1, 40, 3],
    [1, 200, 1],
    [2, 3, 67],
    [1, 3, 33],
    [5, 5, 100],
  ])('%i of %i gives %i', (completed, total, percent) => {
    expect(progressPercent({ completed, total, activeIndex: 1 })).toBe(percent);
  });
});
