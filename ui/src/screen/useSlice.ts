// One feature's part of the screen's state: one value with a setter per field, named as React's
// `useState` pairs are (`results` and `setResults`), functional updates included.
import { useState, type Dispatch, type SetStateAction } from 'react';

export type Setters<S> = {
  [K in keyof S as `set${Capitalize<K & string>}`]-?: Dispatch<SetStateAction<S[K]>>;
};

export interface Slice<S> {
  state: S;
  set: Setters<S>;
}

export function useSlice<S extends object>(initial: S): Slice<S> {
  const [state, setState] = useState(initial);
  const [set] = useState(() => settersOf(initial, setState));
  return { state, set };
}

function settersOf<S extends object>(initial: S, setState: Dispatch<SetStateAction<S>>): Setters<S> {
  const set: Record<string, (value: unknown) => void> = {};
  for (const key of Object.keys(initial) as Array<keyof S & string>) {
    set[`set${key[0].toUpperCase()}${key.slice(1)}`] = (value) =>
      setState((slice) => {
        const next =
          typeof value === 'function' ? (value as (previous: S[typeof key]) => S[typeof key])(slice[key]) : value;
        // The same value leaves the slice as it is, so React skips the render as it does for one useState.
        return Object.is(next, slice[key]) ? slice : { ...slice, [key]: next };
      });
  }
  return set as Setters<S>;
}
