import { describe, expect, it } from 'vitest';
import type { ResultRecord } from '../../screen/types';
import { uniqueExportNames } from './exportNames';

const record = (filename: string, age = 60): ResultRecord => ({ id: filename + age, age, imageUrl: 'x', filename });

describe('uniqueExportNames', () => {
  it.each([
    ['distinct names stay', ['a.png', 'b.png'], ['a.png', 'b.png']],
    [
      'a repeated name gets a number before its extension',
      ['a.png', 'a.png', 'a.png'],
      ['a.png', 'a (2).png', 'a (3).png'],
    ],
    ['names differing only in case collide', ['A.png', 'a.png'], ['A.png', 'a (2).png']],
    [
      'a made name never takes a later given one',
      ['a.png', 'a.png', 'a (2).png'],
      ['a.png', 'a (2).png', 'a (2) (2).png'],
    ],
    ['no extension', ['photo', 'photo'], ['photo', 'photo (2)']],
    ['a leading dot is no extension', ['.png', '.png'], ['.png', '.png (2)']],
    ['a dot in a folder step is no extension', ['v1.2/shot', 'v1.2/shot'], ['v1.2/shot', 'v1.2/shot (2)']],
    ['a name with a folder keeps it', ['out/a.png', 'out/a.png'], ['out/a.png', 'out/a (2).png']],
  ])('%s', (_, given, expected) => {
    expect(uniqueExportNames(given.map((name) => record(name)))).toEqual(expected);
  });

  it('an empty name becomes aged-<age>.png, and takes part in the numbering', () => {
    expect(uniqueExportNames([record('', 60), record('aged-60.png', 61), record('', 62.5)])).toEqual([
      'aged-60.png',
      'aged-60 (2).png',
      'aged-62.5.png',
    ]);
  });
});
