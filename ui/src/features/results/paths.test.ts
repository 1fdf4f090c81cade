import { describe, expect, it } from 'vitest';
import { joinPath } from './joinPath';
import { shortenPath } from './shortenPath';

describe('joinPath', () => {
  it.each([
    ['C:\\Images\\Portraits', 'aged-60.png', 'C:\\Images\\Portraits\\aged-60.png'],
    ['C:\\', 'aged-60.png', 'C:\\aged-60.png'],
    ['D:/exports', 'aged-60.png', 'D:/exports/aged-60.png'],
    ['/data/out/', 'aged-60.png', '/data/out/aged-60.png'],
    ['C:\\Images/out', 'aged-60.png', 'C:\\Images/out\\aged-60.png'],
    ['/home/ada', '../up.png', '/home/ada/../up.png'],
    [' /spaced ', ' name.png', ' /spaced / name.png'],
  ])('%s + %s', (folder, name, expected) => {
    expect(joinPath(folder, name)).toBe(expected);
  });
});

describe('shortenPath', () => {
  const exactly52 = 'srv/renders/job-7f3a9c21/portraits/final/aged-60.png';
  it.each([
    [exactly52, exactly52],
    [`/${exactly52}`, `...${exactly52}`],
    [
      '/srv/renders/job-7f3a9c21/portraits/final/r2/aged-60.png',
      '.../renders/job-7f3a9c21/portraits/final/r2/aged-60.png',
    ],
    ['', 'Path unavailable'],
    [undefined, 'Path unavailable'],
    [null, 'Path unavailable'],
  ])('%s', (path, shown) => {
    expect(shortenPath(path)).toBe(shown);
  });

  it('counts UTF-16 units, so a character outside the basic plane counts twice', () => {
    const face = '\u{1F600}';
    const path = `${face}${'a'.repeat(51)}`; // 53 units
    expect(path).toHaveLength(53);
    expect(shortenPath(path)).toBe(`...${path.slice(1)}`);
    expect(shortenPath(path)).toHaveLength(55);
  });

  it('takes another limit', () => {
    expect(shortenPath('abcdef', 3)).toBe('...def');
  });
});
