// The two background glows are drawn as radial gradients; they must look like the design's blurred circles. Each
// case shoots the whole window as the page draws it, then again with the design's own rules laid over it (a circle
// of the glow's colour, blur(90px), opacity .4), at three window sizes, with the renderer chosen for this machine
// and with compositing forced on. Both shots and their difference are kept under e2e/artifacts/.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { startProgram, paths } from "../lib/program.mjs";
import { pause, run, waitFor } from "../lib/process.mjs";
import { waitForWindow, windowGeometry } from "../lib/x11.mjs";

const artifacts = path.join(paths.root, "e2e/artifacts");
mkdirSync(artifacts, { recursive: true });

// Most a colour channel of one pixel may differ (of 255), and the share of pixels that may differ at all by more
// than two levels.
const peakLevels = 6;
const farShare = 0.001;

const designGlows = `
  .background-glow { filter: blur(90px) !important; opacity: 0.4 !important; }
  .glow-1 { background: #6d5efc !important; }
  .glow-2 { background: #00c2ff !important; }
  .background-glow::before { display: none !important; }`;

const renderers = [
  { name: "as chosen for this machine", env: {} },
  { name: "compositing forced on", env: { HEARTH_TEST_RENDERING: "accelerated" } },
];
const sizes = [null, [1280, 900], [700, 800]];

let program = null;
after(async () => {
  await program?.stop();
});

// The slideshow held on its first slide, without its fade, and every timer of the page stopped: two shots of the
// window differ only where the look differs.
const holdStill = `
  let last = setTimeout(() => {});
  while (last > 0) { clearTimeout(last); clearInterval(last); last -= 1; }
  const style = document.createElement("style");
  style.textContent = "img { transition: none !important; }";
  document.head.append(style);
  await Promise.all([...document.images].map((image) => image.decode().catch(() => {})));
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));`;

const layDesignGlows = `
  const [rules] = args;
  let style = document.getElementById("design-glows");
  if (rules === null) style?.remove();
  else {
    style ??= Object.assign(document.createElement("style"), { id: "design-glows" });
    style.textContent = rules;
    document.head.append(style);
  }
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));`;

async function shoot(windowId, file) {
  await pause(500);
  await run("import", ["-window", windowId, file]);
  const { stdout } = await run("convert", [file, "-depth", "8", "rgb:-"], { encoding: "buffer", maxBuffer: 1 << 26 });
  return stdout;
}

// The largest channel difference, and the share of pixels with a channel more than two levels apart.
function difference(a, b) {
  assert.equal(a.length, b.length, "both shots have one size");
  let peak = 0;
  let far = 0;
  for (let pixel = 0; pixel < a.length; pixel += 3) {
    let most = 0;
    for (let channel = 0; channel < 3; channel += 1)
      most = Math.max(most, Math.abs(a[pixel + channel] - b[pixel + channel]));
    peak = Math.max(peak, most);
    if (most > 2) far += 1;
  }
  return { peak, farShare: far / (a.length / 3) };
}

for (const renderer of renderers) {
  test(`the glows look as the design's blurred circles, ${renderer.name}`, async () => {
    program = await startProgram({ env: renderer.env });
    const windowId = await waitForWindow("Orvanta");
    const seen = [];
    for (const size of sizes) {
      if (size) {
        await run("xdotool", ["windowsize", windowId, String(size[0]), String(size[1])]);
        await waitFor(async () => (await windowGeometry(windowId)).width === size[0], `the window ${size[0]} wide`);
      }
      await program.session.executeAsync(holdStill);
      const { width, height } = await windowGeometry(windowId);
      const name = `glows-${renderer.env.HEARTH_TEST_RENDERING ?? "chosen"}-${width}x${height}`;
      const drawn = await shoot(windowId, path.join(artifacts, `${name}-gradient.png`));
      await program.session.executeAsync(layDesignGlows, designGlows);
      const design = await shoot(windowId, path.join(artifacts, `${name}-blur.png`));
      await program.session.executeAsync(layDesignGlows, null);
      const again = await shoot(windowId, path.join(artifacts, `${name}-gradient-again.png`));
      const found = { size: `${width}x${height}`, ...difference(drawn, design), control: difference(drawn, again) };
      await run("compare", [
        path.join(artifacts, `${name}-gradient.png`),
        path.join(artifacts, `${name}-blur.png`),
        path.join(artifacts, `${name}-difference.png`),
      ]).catch(() => {});
      seen.push(found);
    }
    writeFileSync(
      path.join(artifacts, `glows-${renderer.env.HEARTH_TEST_RENDERING ?? "chosen"}.json`),
      JSON.stringify(seen, null, 2),
    );
    console.log(JSON.stringify(seen));
    await program.stop();
    program = null;
    for (const found of seen) {
      assert.equal(found.control.peak, 0, `${found.size}: two shots of one look are alike`);
      assert.ok(found.peak <= peakLevels, `${found.size}: the largest difference is ${found.peak} levels`);
      assert.ok(found.farShare <= farShare, `${found.size}: ${found.farShare} of the pixels differ`);
    }
  });
}
