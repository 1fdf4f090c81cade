#!/usr/bin/env node
// Draws the Live Demo's four pictures into public/demo/: the portrait today and the same face at 30, 60 and 90.
// The browser engine draws the SVG; ImageMagick adds a fine grain, softens older pictures and encodes them.
//   node scripts/make-demo-pictures.mjs [output folder] [--preview]
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { drawingSize, portraitSvg } from './demo-portrait/portrait.mjs';

const chromiumPath = '/usr/bin/chromium';
const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
];

// Today's picture is a 4 : 5 PNG with an alpha channel. The three older ones are PNGs without one, drawn at the
// largest size the slideshow frame shows them (420 pixels wide): a bigger picture is scaled down at every frame of
// the cross-fade and only costs memory once decoded.
const pictures = [
  { file: 'before.png', age: 24, size: [635, 794], format: 'png' },
  { file: 'age30.png', age: 30, size: [420, 525], format: 'png-opaque' },
  { file: 'age60.png', age: 60, size: [420, 525], format: 'png-opaque' },
  { file: 'age90.png', age: 90, size: [420, 525], format: 'png-opaque' },
];

// Older faces are drawn with softer contrast and a little less colour.
const gradeByAge = {
  24: [],
  30: ['-modulate', '100,97'],
  60: ['+level', '3%,97%', '-modulate', '100,88'],
  90: ['+level', '6%,95%', '-modulate', '101,78'],
};

const outputOptions = {
  png: (outPath) => ['-alpha', 'set', '-define', 'png:color-type=6', '-strip', `PNG32:${outPath}`],
  'png-opaque': (outPath) => ['-alpha', 'off', '-define', 'png:compression-level=9', '-strip', `PNG24:${outPath}`],
};
const grain = ['-attenuate', '0.18', '+noise', 'Gaussian'];

/** The drawing space shown in a picture of this size: the full 3 : 4 drawing, or a centred 4 : 5 band of it. */
function viewBoxFor([pictureWidth, pictureHeight]) {
  const shownHeight = (drawingSize.width * pictureHeight) / pictureWidth;
  const top = (drawingSize.height - shownHeight) / 2;
  return `0 ${top.toFixed(2)} ${drawingSize.width} ${shownHeight.toFixed(2)}`;
}

async function drawPng(browser, svg, [pictureWidth, pictureHeight], pngPath) {
  const scale = pictureWidth / drawingSize.width;
  const viewport = { width: drawingSize.width, height: Math.round(pictureHeight / scale) };
  const page = await browser.newPage({ viewport, deviceScaleFactor: scale });
  await page.setContent(
    `<html><body style="margin:0;overflow:hidden">${svg.replace('<svg ', `<svg width="${viewport.width}" height="${viewport.height}" `)}</body></html>`,
  );
  await page.screenshot({ path: pngPath, clip: { x: 0, y: 0, ...viewport } });
  await page.close();
}

function encode(pngPath, picture, outPath) {
  const [w, h] = picture.size;
  const common = [pngPath, '-resize', `${w}x${h}!`, ...gradeByAge[picture.age], ...grain];
  execFileSync('convert', [...common, ...outputOptions[picture.format](outPath)]);
}

async function main() {
  const args = process.argv.slice(2);
  const preview = args.includes('--preview');
  const here = fileURLToPath(new URL('.', import.meta.url));
  const outDir = resolve(args.find((arg) => !arg.startsWith('--')) ?? join(here, '../public/demo'));
  mkdirSync(outDir, { recursive: true });
  const work = mkdtempSync(join(tmpdir(), 'demo-pictures-'));
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
  try {
    for (const picture of pictures) {
      const size = preview ? [384, 512] : picture.size;
      const svg = portraitSvg(picture.age, { viewBox: viewBoxFor(picture.size) });
      const drawn = join(work, `${picture.age}.png`);
      await drawPng(browser, svg, size, drawn);
      const outPath = join(outDir, picture.file);
      if (preview) execFileSync('convert', [drawn, ...gradeByAge[picture.age], outPath]);
      else encode(drawn, picture, outPath);
      console.log(`${picture.file}: ${statSync(outPath).size} bytes`);
    }
  } finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
  }
  if (preview) writeFileSync(join(outDir, 'preview.svg'), portraitSvg(90));
}

await main();
