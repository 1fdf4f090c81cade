// The Live Demo while the window is off the screen: the page is told it is hidden, the slideshow stands still on
// the slide it showed, and when the window comes back the slideshow goes on from that slide.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { pause, run, waitFor } from "../lib/process.mjs";
import { waitForWindow } from "../lib/x11.mjs";

const labels = ["Today", "Age 30", "Age 60", "Age 90"];

let program;
let windowId;
before(async () => {
  program = await startProgram();
  windowId = await waitForWindow("Orvanta");
});
after(async () => {
  await program?.stop();
});

const chipLabel = () =>
  program.session.execute(
    `return document.querySelector("img[alt='Today']").parentElement.lastElementChild.textContent;`,
  );
const visibility = () => program.session.execute("return document.visibilityState;");

async function waitForVisibility(state) {
  await waitFor(async () => (await visibility()) === state, `the page to be ${state}`);
}

test("the slideshow stands still while the window is hidden and goes on from the same slide when it shows", async () => {
  await waitFor(async () => (await chipLabel()) === "Age 30", "the slideshow to turn");

  await run("xdotool", ["windowunmap", "--sync", windowId]);
  await waitForVisibility("hidden");
  const held = await chipLabel();
  await pause(3000);
  assert.equal(await chipLabel(), held, "no slide changed while hidden");

  await run("xdotool", ["windowmap", "--sync", windowId]);
  await waitForVisibility("visible");
  const seen = [await chipLabel()];
  const until = Date.now() + 2000;
  while (Date.now() < until) {
    const label = await chipLabel();
    if (label !== seen.at(-1)) seen.push(label);
    await pause(25);
  }
  const next = (label) => labels[(labels.indexOf(label) + 1) % labels.length];
  // The turn under way may end before the first look (it had only what was left of its 750 ms).
  const fromHeld = seen[0] === held ? seen : [held, ...seen];
  assert.deepEqual(
    fromHeld.slice(0, 3),
    [held, next(held), next(next(held))],
    "the slides follow on from the held one",
  );
});
