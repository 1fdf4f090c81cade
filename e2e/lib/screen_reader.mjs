// What a window shows, read back from a screenshot the way a person reads it: the words with their
// places (tesseract) and the colours of a region. Coordinates are the window's own pixels.
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { run } from "./process.mjs";

// Small text reads better twice as large.
const scale = 2;
const folder = () => mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), "shot-"));

async function meanBrightness(file) {
  const { stdout } = await run("convert", [file, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"]);
  return Number(stdout);
}

// The words of one tesseract TSV answer, each { text, x, y, width, height, line } in window pixels.
function wordsOf(tsv) {
  return tsv
    .split("\n")
    .slice(1)
    .map((row) => row.split("\t"))
    .filter((cells) => cells.length === 12 && cells[0] === "5" && cells[11].trim() !== "")
    .map(([, page, block, paragraph, line, , left, top, width, height, , text]) => ({
      text: text.trim(),
      x: Number(left) / scale,
      y: Number(top) / scale,
      width: Number(width) / scale,
      height: Number(height) / scale,
      line: `${page}.${block}.${paragraph}.${line}`,
    }));
}

// A screenshot of the window `id` saved as `file` (PNG).
export async function windowShot(id, file) {
  await run("import", ["-window", id, file]);
  return file;
}

async function ocrWords(picture) {
  // One thread: on a busy machine more only wait for each other.
  const { stdout } = await run("tesseract", [picture, "-", "tsv"], {
    maxBuffer: 16 * 1024 * 1024,
    env: { ...process.env, OMP_THREAD_LIMIT: "1" },
  });
  return wordsOf(stdout);
}

// The words the window shows now, read in grey (a dark window as its negative, since tesseract
// reads dark text on a light ground), then, unless `enough` is content with those, once more with
// only the brightest pixels kept, which brings out white captions on coloured buttons.
export async function readWindow(id, enough = () => false) {
  const work = folder();
  try {
    const shot = await windowShot(id, path.join(work, "shot.png"));
    const negate = (await meanBrightness(shot)) < 0.5 ? ["-negate"] : [];
    const grey = path.join(work, "grey.png");
    const bright = path.join(work, "bright.png");
    const larger = ["-resize", `${scale * 100}%`];
    await run("convert", [shot, "-colorspace", "Gray", ...negate, ...larger, grey]);
    const greyWords = await ocrWords(grey);
    if (enough(greyWords)) return greyWords;
    await run("convert", [shot, "-colorspace", "Gray", "-threshold", "85%", "-negate", ...larger, bright]);
    const brightWords = await ocrWords(bright);
    return [...greyWords, ...brightWords.map((word) => ({ ...word, line: `bright.${word.line}` }))];
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// The place of `phrase` (words in a row on one line), { x, y, width, height, centre }, or null.
export function findPhrase(words, phrase) {
  const wanted = phrase.split(/\s+/);
  for (let at = 0; at + wanted.length <= words.length; at++) {
    const run = words.slice(at, at + wanted.length);
    if (!run.every((word, i) => word.text === wanted[i] && word.line === run[0].line)) continue;
    const x = run[0].x;
    const y = Math.min(...run.map((word) => word.y));
    const right = Math.max(...run.map((word) => word.x + word.width));
    const bottom = Math.max(...run.map((word) => word.y + word.height));
    return { x, y, width: right - x, height: bottom - y, centre: { x: (x + right) / 2, y: (y + bottom) / 2 } };
  }
  return null;
}

// The lines of text the window shows, each its words joined by one space.
export function linesOf(words) {
  const lines = new Map();
  for (const word of words) lines.set(word.line, [...(lines.get(word.line) ?? []), word.text]);
  return [...lines.values()].map((line) => line.join(" "));
}

// The pixels of a region of the window as [red, green, blue] triples.
export async function regionPixels(id, { x, y, width, height }) {
  const work = folder();
  try {
    const shot = await windowShot(id, path.join(work, "shot.png"));
    const geometry = `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`;
    const { stdout } = await run("convert", [shot, "-crop", geometry, "+repage", "-depth", "8", "rgb:-"], {
      encoding: "buffer",
      maxBuffer: 64 * 1024 * 1024,
    });
    const pixels = [];
    for (let i = 0; i + 2 < stdout.length; i += 3) pixels.push([stdout[i], stdout[i + 1], stdout[i + 2]]);
    return pixels;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}
