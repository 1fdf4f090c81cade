// Reads the "Current age" field: an emptied field reads 0; a value is kept within 0 and the highest age.
import { maxAge } from '../../constants';

export function currentAgeFromField(text: string): number {
  const value = Number(text);
  if (Number.isNaN(value)) return 0;
  return Math.min(Math.max(value, 0), maxAge);
}
