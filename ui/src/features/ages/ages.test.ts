import { describe, expect, it } from 'vitest';
import { automaticAges, parseCustomAges } from './ages';
import { currentAgeFromField } from './currentAgeField';

const range = (from: number, to: number, step: number) =>
  Array.from({ length: Math.floor((to - from) / step) + 1 }, (_, i) => from + i * step);

describe('automaticAges', () => {
  it.each([
    { currentAge: 24, ages: range(27, 99, 3) },
    { currentAge: 0, ages: range(3, 99, 3) },
    { currentAge: 1, ages: range(4, 100, 3) },
    { currentAge: 97, ages: [100] },
    { currentAge: 98, ages: [] },
    { currentAge: 100, ages: [] },
    { currentAge: 150, ages: [] },
    { currentAge: -5, ages: range(-2, 100, 3) },
    { currentAge: Number.NaN, ages: [] },
    { currentAge: Number.NEGATIVE_INFINITY, ages: [] },
  ])('current age $currentAge', ({ currentAge, ages }) => {
    expect(automaticAges(currentAge)).toEqual(ages);
  });

  it('counts 25 ages from 24 and 33 from 0 and from 1', () => {
    expect([24, 0, 1].map((age) => automaticAges(age).length)).toEqual([25, 33, 33]);
  });

  it('follows a fractional current age without drifting', () => {
    const ages = automaticAges(24.5);
    expect(ages[0]).toBe(27.5);
    expect(ages.at(-1)).toBe(99.5);
  });
});

describe('parseCustomAges', () => {
  it.each([
    { text: '60 80 100', currentAge: 24, ages: [60, 80, 100] },
    { text: '100, 60;80 | 70/90  60', currentAge: 24, ages: [60, 70, 80, 90, 100] },
    { text: '60 years 80', currentAge: 24, ages: [60, 80] },
    { text: '24 30', currentAge: 24, ages: [24, 30] },
    { text: '60,80', currentAge: 70, ages: [80] },
    { text: '1e2 0x3C 62.5', currentAge: 24, ages: [60, 62.5, 100] },
    { text: '150 -5 0', currentAge: 24, ages: [] },
    { text: '', currentAge: 24, ages: [] },
    { text: ' ,;|/ ', currentAge: 24, ages: [] },
    // repeats by value, whatever the writing
    { text: '60 60.0 0x3C 6e1 +60 0o74 0b111100 0X3c', currentAge: 24, ages: [60] },
    // every kind of white space and separator runs
    { text: '\t60\n70\r\n80\u00a090\u2003100\u3000', currentAge: 24, ages: [60, 70, 80, 90, 100] },
    {
      text: '61\u2028 62\u2029 63\u0085 64\u1680 65\u202f 66\u205f 67',
      currentAge: 24,
      ages: [61, 62, 63, 64, 65, 66, 67],
    },
    { text: ',,60,,;;80||', currentAge: 24, ages: [60, 80] },
    // what reads as a number
    { text: '.5e2 62. 6.25E1 +70 1E+2', currentAge: 24, ages: [50, 62, 62.5, 70, 100] },
    { text: '0x40 0o100 0b1000000', currentAge: 24, ages: [64] },
    { text: '0XFF 0O77 0B11', currentAge: 0, ages: [3, 63] },
    // what does not
    { text: '60y 6-0 - + . e5 1e 0x -0x10 +0b1 0x1g 0o8 0b2 Infinity NaN 1_0 ٦٠ 0x1.8 60%', currentAge: 0, ages: [] },
    // both ends included
    { text: '0 -0 100 100.0001 99.999', currentAge: 0, ages: [0, 99.999, 100] },
    { text: '5 10', currentAge: -5, ages: [5, 10] },
    { text: '-5 -3 10', currentAge: -5, ages: [-5, -3, 10] },
    { text: '100 60', currentAge: 101, ages: [] },
  ])('"$text" at current age $currentAge', ({ text, currentAge, ages }) => {
    expect(parseCustomAges(text, currentAge)).toEqual(ages);
  });

  it('keeps a 0 typed as -0 printable as 0', () => {
    expect(String(parseCustomAges('-0', 0)[0])).toBe('0');
  });
});

describe('the current age field', () => {
  it.each([
    { typed: '', age: 0 },
    { typed: '24', age: 24 },
    { typed: '0', age: 0 },
    { typed: '100', age: 100 },
    { typed: '30.5', age: 30.5 },
    { typed: '150', age: 100 },
    { typed: '-5', age: 0 },
    { typed: '1e400', age: 100 },
  ])('"$typed" reads $age', ({ typed, age }) => {
    expect(currentAgeFromField(typed)).toBe(age);
  });

  it('gives the automatic ages of 0 when emptied', () => {
    expect(automaticAges(currentAgeFromField(''))).toEqual(range(3, 99, 3));
  });
});
