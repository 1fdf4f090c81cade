import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ProgressBox } from './ProgressBox';

afterEach(cleanup);

describe('floating progress box', () => {
  it('shows the same count and percentage as the pill, and a bar filled to it', () => {
    render(<ProgressBox progress={{ completed: 1, total: 8, activeIndex: 2 }} onStop={() => {}} />);
    expect(screen.getByText('Generation in progress')).toHaveClass('floating-progress-title');
    expect(screen.getByText('Image 2 of 8')).toHaveClass('floating-progress-count');
    expect(screen.getByText('13% done')).toHaveClass('floating-progress-text');
    expect(document.querySelector('.floating-progress-fill')).toHaveStyle({ width: '13%' });
  });

  it('never counts beyond the total after the last image', () => {
    render(<ProgressBox progress={{ completed: 3, total: 3, activeIndex: 4 }} onStop={() => {}} />);
    expect(screen.getByText('Image 3 of 3')).toBeInTheDocument();
    expect(screen.getByText('100% done')).toBeInTheDocument();
  });

  it('stops the run from its Stop button', () => {
    const onStop = vi.fn();
    render(<ProgressBox progress={{ completed: 0, total: 3, activeIndex: 1 }} onStop={onStop} />);
    fireEvent.click(screen.getByRole('button', { name: 'Stop' }));
    expect(onStop).toHaveBeenCalledOnce();
  });
});
