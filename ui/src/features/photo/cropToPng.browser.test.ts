// @vitest-environment node
// The crop measured in a real browser engine: react-easy-crop lays the picture out and reports the area,
// and the page's confirmCrop draws and encodes it, on a real decoded PNG.
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { chromium, type Browser, type Page } from 'playwright-core';
import { build, type Rollup } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { CropMeasure } from '../../test/browser/cropPage';

const chromiumPath = '/usr/bin/chromium';
const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];
const uiRoot = fileURLToPath(new URL('../../..', import.meta.url));
const fixtureOrigin = 'http://crop-fixture.test';
const fixturePage = 'src/test/browser/cropPage.html';

let browser: Browser;
let page: Page;

async function buildFixture(): Promise<Map<string, string | Uint8Array>> {
  const output = (await build({
    configFile: false,
    root: uiRoot,
    logLevel: 'silent',
    plugins: [react()],
    build: { write: false, rollupOptions: { input: fixturePage } },
  })) as Rollup.RollupOutput;
  return new Map(output.output.map((file) => [`/${file.fileName}`, file.type === 'chunk' ? file.code : file.source]));
}

beforeAll(async () => {
  if (!existsSync(chromiumPath)) throw new Error(`${chromiumPath} is missing: apt-get install chromium`);
  const files = await buildFixture();
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
  page = await browser.newPage();
  page.on('pageerror', (error) => console.error('fixture page error:', error));
  await page.route(`${fixtureOrigin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    const body = files.get(path);
    if (body === undefined) return route.fulfill({ status: 404, body: 'not found' });
    const contentType = path.endsWith('.html') ? 'text/html' : path.endsWith('.js') ? 'text/javascript' : 'text/css';
    return route.fulfill({ status: 200, contentType, body: typeof body === 'string' ? body : Buffer.from(body) });
  });
  await page.goto(`${fixtureOrigin}/${fixturePage}`);
  await page.waitForFunction(() => 'cropFixture' in window);
}, 120_000);

afterAll(async () => {
  await browser?.close();
});

function measure(width: number, height: number, zoom: number): Promise<CropMeasure> {
  return page.evaluate(([w, h, z]) => window.cropFixture.measure(w, h, z), [width, height, zoom] as const);
}

// Pictures of 12 megapixels are made, encoded, decoded and cropped: a guard against a hang, not a time limit.
describe('a photo cropped in the browser engine', { timeout: 120_000 }, () => {
  it.each([
    { source: [3000, 4000], zoom: 1, area: { x: 0, y: 125, width: 3000, height: 3750 } },
    { source: [3000, 4000], zoom: 3, area: { x: 1000, y: 1375, width: 1000, height: 1250 } },
    { source: [4000, 3000], zoom: 1, area: { x: 800, y: 0, width: 2400, height: 3000 } },
    { source: [3000, 4000], zoom: 2.5, area: { x: 900, y: 1250, width: 1200, height: 1500 } },
  ])(
    '$source.0 x $source.1 at zoom $zoom, centred, gives $area.width x $area.height',
    async ({ source, zoom, area }) => {
      const result = await measure(source[0], source[1], zoom);
      expect(result.area).toEqual(area);
      expect(result.png).toEqual({
        width: area.width,
        height: area.height,
        type: 'image/png',
        name: 'cropped-portrait.png',
      });
      // a 1:1 copy: every output pixel holds the source pixel at the same offset from the area's corner
      for (const { at, source: from } of result.samples) {
        expect(from).toEqual([area.x + at[0], area.y + at[1]]);
      }
    },
  );
});
