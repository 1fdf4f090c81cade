// The two age modes and their captions, in the order the page shows them.
import type { AgeMode } from '../../screen/types';

export const ageModes: ReadonlyArray<{ mode: AgeMode; caption: string }> = [
  { mode: 'automatic', caption: 'Automatic' },
  { mode: 'custom', caption: 'Custom' },
];
