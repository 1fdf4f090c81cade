// The style sheet and the screen agree: every class the screen names has a rule, and every rule's class is named.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanup, render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterAll, describe, expect, it, vi } from 'vitest';
import { AccountPanel } from './features/session/AccountPanel';
import { ConfigurationPanel } from './components/ConfigurationPanel';
import { CreditsDialog } from './features/credits/CreditsDialog';
import { CropDialog } from './features/photo/CropDialog';
import { ProgressBox } from './features/run/ProgressBox';
import { ResultsPanel } from './features/results/ResultsPanel';
import { createFakeScreen } from './test/fakeScreen';
import { renderScreen, setUpPage, tearDownPage } from './test/renderScreen';

// The crop component styles itself; here it stands in as an element without classes.
vi.mock('react-easy-crop', () => ({ default: () => <div data-testid="cropper" /> }));

const sheetText = readFileSync(join(__dirname, 'styles.css'), 'utf8');

// Shown in the base look, on purpose without a rule.
const unstyledClasses = new Set(['checkbox-label']);

const sourceFiles = import.meta.glob(['./**/*.tsx', '!./**/*.test.tsx', '!./test/**'], {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

/** Operations that are never pressed here. */
const idleOps = new Proxy(() => undefined, { get: () => () => undefined }) as never;

const user = { email: 'ada@example.com', credits: 3 };
const result = {
  id: 'r1',
  age: 60,
  imageUrl: 'https://images.test/r1.png',
  filePath: '/srv/r1.png',
  filename: 'r1.png',
};

// The regions in the states that change which classes they name.
const regionStates: Array<[string, () => ReactElement]> = [
  ['account card', () => <AccountPanel screen={createFakeScreen({ user }).screen()} session={idleOps} />],
  [
    'register form',
    () => <AccountPanel screen={createFakeScreen({ authMode: 'register' }).screen()} session={idleOps} />,
  ],
  [
    'photo and custom ages',
    () => (
      <ConfigurationPanel
        screen={createFakeScreen({ previewUrl: 'blob:orvanta/1', ageMode: 'custom', user }).screen()}
        outputAges={[60, 80]}
        photo={idleOps}
        run={idleOps}
      />
    ),
  ],
  [
    'results',
    () => (
      <ResultsPanel
        results={[result]}
        isGenerating={false}
        isSaving={false}
        onSaveAllToFolder={idleOps}
        onSaveResultsZip={idleOps}
        onSaveOneResult={idleOps}
        onDeleteResult={idleOps}
      />
    ),
  ],
  ['progress box', () => <ProgressBox progress={{ completed: 1, total: 3, activeIndex: 2 }} onStop={idleOps} />],
  [
    'crop dialog',
    () => (
      <CropDialog
        screen={createFakeScreen({ cropModalOpen: true, sourceUrl: 'blob:orvanta/1' }).screen()}
        photo={idleOps}
      />
    ),
  ],
  [
    'credits dialog',
    () => <CreditsDialog screen={createFakeScreen({ creditsModalOpen: true }).screen()} buyPack={idleOps} />,
  ],
];

function classesOnPage(): Set<string> {
  const found = new Set<string>();
  document.querySelectorAll('[class]').forEach((element) => element.classList.forEach((name) => found.add(name)));
  return found;
}

/** Every class the screen shows in its first display and in the region states above. */
function screenClasses(): Set<string> {
  const found = new Set<string>();
  setUpPage();
  renderScreen();
  classesOnPage().forEach((name) => found.add(name));
  tearDownPage();
  for (const [, region] of regionStates) {
    render(region());
    classesOnPage().forEach((name) => found.add(name));
    cleanup();
  }
  return found;
}

/** Every fixed class="..." written in the page's components. */
function literalClasses(): Set<string> {
  const found = new Set<string>();
  for (const source of Object.values(sourceFiles)) {
    for (const [, list] of source.matchAll(/className="([^"]*)"/g)) {
      list
        .split(/\s+/)
        .filter(Boolean)
        .forEach((name) => found.add(name));
    }
  }
  return found;
}

function sheetRules(): CSSRule[] {
  const style = document.createElement('style');
  style.textContent = sheetText;
  document.head.append(style);
  const rules: CSSRule[] = [];
  const walk = (list: CSSRuleList) =>
    Array.from(list).forEach((rule) => (rule instanceof CSSMediaRule ? walk(rule.cssRules) : rules.push(rule)));
  walk((style.sheet as CSSStyleSheet).cssRules);
  style.remove();
  return rules;
}

function sheetClasses(): Set<string> {
  const found = new Set<string>();
  for (const rule of sheetRules()) {
    if (rule instanceof CSSStyleRule) {
      for (const [, name] of rule.selectorText.matchAll(/\.([A-Za-z_][\w-]*)/g)) found.add(name);
    }
  }
  return found;
}

describe('style sheet and screen', () => {
  const named = screenClasses();
  const defined = sheetClasses();
  afterAll(cleanup);

  it('finds every fixed class of the components among the rendered ones', () => {
    expect([...literalClasses()].filter((name) => !named.has(name))).toEqual([]);
  });

  it('has a rule for every class the screen names, except the one left in the base look', () => {
    const missing = [...named].filter((name) => !defined.has(name) && !unstyledClasses.has(name));
    expect(missing).toEqual([]);
    expect(named).toContain('checkbox-label');
    expect(defined).not.toContain('checkbox-label');
  });

  it('defines no class the screen does not name', () => {
    expect([...defined].filter((name) => !named.has(name))).toEqual([]);
  });

  it('loads no font, picture or other file, and has no animation', () => {
    expect(sheetText).not.toMatch(/url\(|@import|@font-face|@keyframes|animation/i);
  });
});
