import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useSlice, type Slice } from './useSlice';

const initial = { count: 0, label: 'a', items: [] as string[] };
type Part = typeof initial;

describe('useSlice', () => {
  it.each<[string, (set: Slice<Part>['set']) => void, Partial<Part>]>([
    ['two fields set in one batch both land', (set) => (set.setCount(2), set.setLabel('b')), { count: 2, label: 'b' }],
    [
      'functional updates in one batch build on each other',
      (set) => (set.setCount((n) => n + 1), set.setCount((n) => n + 1)),
      { count: 2 },
    ],
    [
      'a functional update sees the value set just before it',
      (set) => (set.setItems(['x']), set.setItems((items) => [...items, 'y'])),
      { items: ['x', 'y'] },
    ],
  ])('%s', (_, update, expected) => {
    const { result } = renderHook(() => useSlice(initial));
    act(() => update(result.current.set));
    expect(result.current.state).toEqual({ ...initial, ...expected });
  });

  it('keeps its setters and, given the same value, its state across renders', () => {
    const { result, rerender } = renderHook(() => useSlice(initial));
    const { set, state } = result.current;
    act(() => set.setLabel('a'));
    rerender();
    expect(result.current.set).toBe(set);
    expect(result.current.state).toBe(state);
  });
});
