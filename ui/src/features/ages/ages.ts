// The automatic and the typed lists of target ages.
import { maxAge } from '../../constants';
import type { AgeMode } from '../../screen/types';

const ageStep = 3;

// White space of every kind (Unicode's own and the script's) and the five list separators.
const separatorRun = /[\s\p{White_Space},;|/]+/u;

// An optional sign, digits with an optional point and fraction (or a point and a fraction), an optional exponent.
const decimalNumber = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$/;

// An unsigned integer in base 16, 8 or 2.
const prefixedInteger = /^0(?:[xX][0-9a-fA-F]+|[oO][0-7]+|[bB][01]+)$/;

// Every third year after the current age, up to the highest age.
export function automaticAges(currentAge: number): number[] {
  if (!Number.isFinite(currentAge)) return [];
  const ages: number[] = [];
  for (let step = 1; currentAge + step * ageStep <= maxAge; step += 1) {
    ages.push(currentAge + step * ageStep);
  }
  return ages;
}

// Reads one piece of the typed list; null when it is not a number.
function readAge(piece: string): number | null {
  if (!decimalNumber.test(piece) && !prefixedInteger.test(piece)) return null;
  const value = Number(piece);
  return Number.isNaN(value) ? null : value + 0; // + 0 turns -0 into 0
}

// The typed ages: numbers only, each value once, ascending, from the current age up to the highest age.
export function parseCustomAges(text: string, currentAge: number): number[] {
  const values = text
    .split(separatorRun)
    .filter((piece) => piece !== '')
    .map(readAge)
    .filter((value): value is number => value !== null);
  return [...new Set(values)].sort((a, b) => a - b).filter((age) => age >= currentAge && age <= maxAge);
}

// The ages a run asks for: the automatic list, or the typed one.
export function outputAges(ageMode: AgeMode, currentAge: number, customAgesText: string): number[] {
  return ageMode === 'automatic' ? automaticAges(currentAge) : parseCustomAges(customAgesText, currentAge);
}
