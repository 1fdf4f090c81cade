// In the real window: the floating progress box of a run lies above the credits dialog, so its "Stop"
// can be pressed while the dialog is open.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { have } from "../lib/program.mjs";
import { waitFor } from "../lib/process.mjs";
import { startSignedInWithPhoto } from "../lib/signed_in_program.mjs";
import { serviceBinary } from "../lib/stand_in_service.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";

let service;
let program;
let screen;

before(async () => {
  if (skip) return;
  ({ service, program, screen } = await startSignedInWithPhoto({ label: "progress-over-dialog", faults: true }));
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

// What the page shows at the middle of "Stop": the element there, and whether the dialog's overlay covers that point.
const atStopScript = `
  const stop = [...document.querySelectorAll(".floating-progress-box button")].find((b) => b.textContent === "Stop");
  const overlay = document.querySelector(".crop-modal-overlay");
  if (!stop || !overlay) return null;
  const r = stop.getBoundingClientRect();
  const x = r.left + r.width / 2;
  const y = r.top + r.height / 2;
  const o = overlay.getBoundingClientRect();
  const hit = document.elementFromPoint(x, y);
  return {
    overlayCovers: x >= o.left && x <= o.right && y >= o.top && y <= o.bottom,
    hitIsStop: hit === stop || stop.contains(hit),
    hit: hit ? hit.className || hit.tagName : null,
  };`;

test('"Stop" lies above the open credits dialog and stops the run', { skip }, async () => {
  // A slow answer keeps the run busy while the dialog is opened over it.
  await service.setFaults({ mode: "slow", delay_ms: 30000, paths: ["/age"] });
  try {
    await screen.setCustomAges("60");
    await screen.pressButton("Generate");
    await waitFor(() => screen.css(".floating-progress-box").catch(() => null), "the floating progress box");
    await screen.pressButton("Buy credits");
    await waitFor(async () => (await screen.dialogTitle()) === "Credits required", "the credits dialog");

    const atStop = await program.session.execute(atStopScript);
    assert.ok(atStop, "the box and the dialog are both on view");
    assert.equal(atStop.overlayCovers, true, "the dialog's overlay spans the point of Stop");
    assert.equal(atStop.hitIsStop, true, `the point of Stop shows ${atStop.hit}`);

    await screen.pressButton("Stop");
    await screen.waitForStatus((text) => text === "Generation stopped.", "the stopped status", 10000);
    assert.equal(await screen.dialogTitle(), "Credits required", "the dialog stays open");
  } finally {
    await service.clearFaults();
  }
});
