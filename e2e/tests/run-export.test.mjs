// A generation run in the real program against the stand-in service, then its three exports
// through the real native dialogs, and Stop in the middle of a run.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import { have } from "../lib/program.mjs";
import { answerSaveDialog } from "../lib/dialogs.mjs";
import { pause, waitFor } from "../lib/process.mjs";
import { startSignedInWithPhoto } from "../lib/signed_in_program.mjs";
import { exportFolderOfCards, exportZipOfCards } from "../lib/result_exports.mjs";
import { imageBytes } from "../lib/stand_in_account.mjs";
import { serviceBinary } from "../lib/stand_in_service.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";
const home = process.env.HOME;
const ages = ["60", "80", "100"];

let service;
let program;
let screen;
let cards;
before(async () => {
  if (skip) return;
  ({ service, program, screen } = await startSignedInWithPhoto({ label: "run-export" }));
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

test("a run of three custom ages makes three cards with their pictures", { skip }, async () => {
  await screen.setCustomAges(ages.join(" "));
  assert.equal(await screen.customAges(), ages.join(" "));
  await screen.pressButton("Generate");
  await screen.waitForStatus((text) => text === "Generation finished: 3 image(s).", "the end of the run");
  cards = await screen.cards();
  assert.deepEqual(
    cards.map((card) => card.badge),
    ages.map((age) => `Age ${age}`),
  );
  assert.deepEqual(
    cards.map((card) => card.filename),
    ages.map((age) => `aged-${age}.png`),
  );
  for (const card of cards) assert.ok(card.loaded, `the picture of ${card.badge} is on view`);
});

test("Download ZIP writes an archive of stored entries holding the service's bytes", { skip }, async () => {
  const target = path.join(home, "Documents", "orvanta-run.zip");
  await exportZipOfCards(screen, target, cards);
});

test("Download folder writes the three files into the picked folder", { skip }, async () => {
  const folder = path.join(home, "Pictures", "orvanta-run");
  await mkdir(folder, { recursive: true });
  await exportFolderOfCards(screen, folder, cards);
});

test("Save as... writes the one image", { skip }, async () => {
  const target = path.join(home, "Downloads", "one-portrait.png");
  const [first] = await program.session.call("POST", "/elements", {
    using: "xpath",
    value: "//button[normalize-space()='Save as...']",
  });
  await screen.click(Object.values(first)[0]);
  await answerSaveDialog(target, "Save image");
  await screen.waitForStatus((text) => text === `Image saved: ${target}`, "the single save");
  assert.ok((await readFile(target)).equals(await imageBytes(cards[0].src)));
});

test("Stop in the middle of a run keeps the cards made so far", { skip }, async () => {
  await screen.setCustomAges("40 50 60 70 80");
  assert.equal(await screen.customAges(), "40 50 60 70 80");
  await screen.pressButton("Generate");
  await screen.waitForCards(["Age 40", "Age 50"]);
  await screen.pressButton("Stop");
  const final = await screen.waitForStatus(
    (text) => /^Generation stopped\. \d+ image\(s\) kept\.$/.test(text),
    "the stopped run's final text",
    10000,
  );
  const kept = Number(/(\d+) image/.exec(final)[1]);
  assert.ok(kept >= 2 && kept < 5, `kept ${kept}`);
  // Two more pauses' worth of time: a run that went on would have added a card by now.
  await pause(4500);
  const shown = await screen.cards();
  assert.equal(shown.length, kept);
  assert.deepEqual(
    shown.map((card) => card.badge),
    ["Age 40", "Age 50", "Age 60", "Age 70"].slice(0, kept),
  );
  assert.ok(await waitFor(() => screen.idle(), "the Generate caption back"));
});
