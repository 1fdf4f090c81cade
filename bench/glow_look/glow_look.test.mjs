// The two background glows are drawn as radial gradients; they must look like the design's blurred circles. Each
// case shoots the whole window as the page draws it, then again with the design's own rules laid over it (a circle
// of the glow's colour, blur(90px), opacity .4), at three window sizes, with the renderer chosen for this machine
// and with compositing forced on. The shots, their difference and the figures are kept under bench/results/.
// Run on its own desktop, not beside the e2e tests (it starts two programs of its own and resizes their window):
//   bash e2e/lib/with-desktop.sh node --test bench/glow_look/glow_look.test.mjs
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { startProgram, paths } from "../../e2e/lib/program.mjs";
import { pause, run, waitFor } from "../../e2e/lib/process.mjs";
import { waitForWindow, windowGeometry } from "../../e2e/lib/x11.mjs";

const artifacts = path.join(paths.root, "bench/results");
mkdirSync(artifacts, { recursive: true });

// Most a colour channel of one pixel may differ (of 255), and the share of pixels that may differ by more than two
// levels; and the share of pixels the renderer itself does not draw alike in two shots of one look.
const peakLevels = 4;
const farShare = 0.001;
const unsteadyShare = 0.005;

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

// The slideshow held on the slide it shows, without its fade, every timer of the page stopped and the overlay
// scroll bar hidden: two shots of the window differ only where the look differs.
const holdStill = `
  let last = setTimeout(() => {});
  while (last > 0) { clearTimeout(last); clearInterval(last); last -= 1; }
  const style = document.createElement("style");
  style.textContent = "img { transition: none !important; } html { scrollbar-width: none; }";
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
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  return getComputedStyle(document.querySelector(".glow-1")).filter;`;

// Shot once the engine has drawn the scaled pictures again in full quality (it does so half a second after
// a change).
async function shoot(windowId, file) {
  await pause(1500);
  await run("import", ["-window", windowId, file]);
  const { stdout } = await run("convert", [file, "-depth", "8", "rgb:-"], { encoding: "buffer", maxBuffer: 1 << 26 });
  return stdout;
}

const channelGap = (a, b, pixel) =>
  Math.max(...[0, 1, 2].map((channel) => Math.abs(a[pixel + channel] - b[pixel + channel])));

// Between the page's look and the design's: the largest channel difference and the share of pixels more than two
// levels apart, over the pixels that stay steady between two shots of the page's own look (`again`). The others
// (the overlay scroll bar as it fades, a few anti-aliased pixels of the slideshow frame's rim) are counted apart.
function difference(drawn, design, again) {
  assert.equal(drawn.length, design.length, "both shots have one size");
  const pixels = drawn.length / 3;
  let peak = 0;
  let far = 0;
  let unsteady = 0;
  for (let pixel = 0; pixel < drawn.length; pixel += 3) {
    if (channelGap(drawn, again, pixel) > 1) {
      unsteady += 1;
      continue;
    }
    const gap = channelGap(drawn, design, pixel);
    peak = Math.max(peak, gap);
    if (gap > 2) far += 1;
  }
  return { peak, farShare: far / pixels, unsteadyShare: unsteady / pixels };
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
      assert.equal(await program.session.executeAsync(layDesignGlows, designGlows), "blur(90px)");
      const design = await shoot(windowId, path.join(artifacts, `${name}-blur.png`));
      await program.session.executeAsync(layDesignGlows, null);
      const again = await shoot(windowId, path.join(artifacts, `${name}-gradient-again.png`));
      const found = { size: `${width}x${height}`, ...difference(drawn, design, again) };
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
      assert.ok(found.unsteadyShare <= unsteadyShare, `${found.size}: ${found.unsteadyShare} of the pixels unsteady`);
      assert.ok(found.peak <= peakLevels, `${found.size}: the largest difference is ${found.peak} levels`);
      assert.ok(found.farShare <= farShare, `${found.size}: ${found.farShare} of the pixels differ`);
    }
  });
}
