// The screen's layout at three window widths, read from the page's element positions, with a screenshot of each
// kept under e2e/artifacts/.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { startProgram, paths } from "../lib/program.mjs";
import { run, waitFor } from "../lib/process.mjs";
import { waitForWindow, windowGeometry } from "../lib/x11.mjs";

const artifacts = path.join(paths.root, "e2e/artifacts");

let program;
let windowId;
before(async () => {
  program = await startProgram();
  windowId = await waitForWindow("Orvanta");
  mkdirSync(artifacts, { recursive: true });
});
after(async () => {
  await program?.stop();
});

// Boxes of the elements that show the layout, in CSS pixels of the page.
const measureScript = `
  const box = (element) => {
    if (!element) return null;
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
  };
  const one = (selector) => box(document.querySelector(selector));
  const ageFields = document.querySelectorAll(".field-row > .field-group");
  const runButtons = [...document.querySelectorAll(".left-panel .button-row-grid")].pop()?.querySelectorAll("button") ?? [];
  const firstLine = document.querySelector(".summary-line");
  return {
    viewport: { width: innerWidth, height: innerHeight, clientWidth: document.documentElement.clientWidth },
    shellPadding: getComputedStyle(document.querySelector(".app-shell")).paddingLeft,
    titles: one(".topbar > div"),
    pill: one(".status-pill"),
    demo: box(document.querySelector("img[alt='Today']")?.parentElement),
    left: one(".left-panel"),
    right: one(".right-panel"),
    currentAge: box(ageFields[0]),
    mode: box(ageFields[1]),
    generate: box(runButtons[0]),
    reset: box(runButtons[1]),
    summaryLabel: box(firstLine?.querySelector("span")),
    summaryValue: box(firstLine?.querySelector("strong")),
  };`;

const below = (lower, upper) => lower.top >= upper.bottom - 0.5;
const beside = (rightOne, leftOne) => rightOne.left >= leftOne.right - 0.5 && rightOne.top < leftOne.bottom;

// Each width: the size the window is given (none: as it opens), and what the layout must be.
const layouts = [
  {
    name: "at 800 by 600, as the window opens: one column, the status pill below the titles",
    size: null,
    width: 800,
    check(m) {
      assert.ok(below(m.right, m.left), "the Results panel lies below the left panel");
      assert.equal(Math.round(m.right.left), Math.round(m.left.left));
      assert.ok(below(m.pill, m.titles), "the status pill lies below the titles");
      assert.ok(beside(m.mode, m.currentAge), "Current age and Mode stand side by side");
      assert.ok(beside(m.reset, m.generate), "Generate and Reset stand side by side");
      assert.equal(m.shellPadding, "28px");
    },
  },
  {
    name: "at 1280 wide: two columns, a 420-pixel left panel, the status pill right of the titles",
    size: [1280, 900],
    width: 1280,
    check(m) {
      assert.equal(Math.round(m.left.width), 420);
      assert.ok(beside(m.right, m.left), "the Results panel stands right of the left panel");
      assert.equal(Math.round(m.right.top), Math.round(m.left.top));
      assert.ok(beside(m.pill, m.titles), "the status pill stands right of the titles");
      assert.equal(Math.round(m.pill.right), m.viewport.clientWidth - 28);
      assert.ok(below(m.left, m.demo), "the main area lies below the Live Demo");
    },
  },
  {
    name: "at 700 wide: one column, and every two-column group stacked",
    size: [700, 800],
    width: 700,
    check(m) {
      assert.ok(below(m.right, m.left), "the Results panel lies below the left panel");
      assert.ok(below(m.pill, m.titles), "the status pill lies below the titles");
      assert.ok(below(m.mode, m.currentAge), "Mode lies below Current age");
      assert.ok(below(m.reset, m.generate), "Reset lies below Generate");
      assert.ok(below(m.summaryValue, m.summaryLabel), "a summary value lies below its label");
      assert.equal(Math.round(m.summaryValue.left), Math.round(m.summaryLabel.left));
      assert.equal(m.shellPadding, "18px");
      assert.equal(Math.round(m.left.left), 18);
    },
  },
];

async function resizeWindow([width, height]) {
  await run("xdotool", ["windowsize", windowId, String(width), String(height)]);
  await waitFor(async () => (await windowGeometry(windowId)).width === width, `the window to be ${width} wide`);
}

// The pictures decoded, and the slideshow between two cross-fades, so that the screenshot shows one slide.
async function settlePictures() {
  await program.session.executeAsync(
    "await Promise.all([...document.images].map((image) => image.decode().catch(() => {})));",
  );
  await waitFor(
    () =>
      program.session.execute(`
      const opacities = [...document.querySelector("img[alt='Today']").parentElement.querySelectorAll("img")]
        .map((image) => getComputedStyle(image).opacity);
      return opacities.filter((o) => o === "1").length === 1 && opacities.every((o) => o === "1" || o === "0");`),
    "a slide fully on view",
    60000,
    10,
  );
}

async function screenshot(name) {
  const png = await program.session.call("GET", "/screenshot");
  writeFileSync(path.join(artifacts, `layout-${name}.png`), Buffer.from(png, "base64"));
}

for (const layout of layouts) {
  test(layout.name, async () => {
    if (layout.size) await resizeWindow(layout.size);
    await waitFor(
      () => program.session.execute("return innerWidth === arguments[0];", layout.width),
      `the page to be ${layout.width} wide`,
    );
    await settlePictures();
    const measured = await program.session.execute(measureScript);
    await screenshot(`${measured.viewport.width}x${measured.viewport.height}`);
    layout.check(measured);
  });
}
