// A new user's way through the program, from a fresh profile and a fresh service: registration,
// a pack paid in the checkout window, a cropped photo, the automatic ages until the credits run
// out, a second pack, a short run of custom ages, and the results saved as a ZIP and to a folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { startProgram, have } from "../lib/program.mjs";
import { freshProfile } from "../lib/profile.mjs";
import { portraitPng, screenOf } from "../lib/orvanta_page.mjs";
import { exportFolderOfCards, exportZipOfCards } from "../lib/result_exports.mjs";
import { freshEmail, signInOverHttp, spendCredits } from "../lib/stand_in_account.mjs";
import { serviceBinary, startStandInService } from "../lib/stand_in_service.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";
const pack = "30 credits \u2014 5\u20ac";
const user = { email: freshEmail("new-user"), password: "portrait-pass" };

let service;
let profile;
let program;
let screen;
let cards;

before(async () => {
  if (skip) return;
  service = await startStandInService({ label: "new-user-service" });
  profile = freshProfile("new-user");
  program = await startProgram({ env: profile.env });
  screen = screenOf(program.session);
  // The keyring belongs to the whole desktop session: start this user with nothing in it.
  await program.invoke("clear_token", {});
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

async function expectCards(ages) {
  const shown = await screen.cards();
  assert.deepEqual(
    shown.map((card) => card.badge),
    ages.map((age) => `Age ${age}`),
  );
  for (const card of shown) assert.ok(card.loaded, `the picture of ${card.badge} is on view`);
  return shown;
}

test("a new user registers and starts with no credits", { skip }, async () => {
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: null });
  await screen.register(user);
  assert.equal(await screen.summaryValue("Email", ".left-panel"), user.email);
  assert.equal(await screen.accountCredits(), "0");
  assert.equal(await screen.summaryValue("Status", ".left-panel"), "Purchase required");
});

test("a pack paid in the checkout window reaches the account card", { skip }, async () => {
  await screen.pressButton("Buy credits");
  assert.equal(await screen.dialogTitle(), "Credits required");
  await screen.buyInCheckout(pack);
  await screen.waitForStatus((text) => text === "Credits updated: 30", "the bought credits", 65000);
  assert.equal(await screen.accountCredits(), "30");
  assert.equal(await screen.dialogTitle(), null, "the credits dialog closed when the checkout opened");
});

test("the automatic ages run until the credits are used up, and the credits dialog opens", { skip }, async () => {
  // The same account spends credits elsewhere, so that three are left for this run.
  const token = await signInOverHttp(user, { base: service.url });
  assert.equal(await spendCredits(token, 27, await portraitPng(64, 80), { base: service.url }), 3);
  await screen.pressButton("Refresh profile");
  await screen.waitForStatus((text) => text === "Profile reloaded.", "the reloaded profile");
  assert.equal(await screen.accountCredits(), "3");

  await screen.choosePhoto(await portraitPng());
  await screen.setCurrentAge(88);
  assert.equal(await screen.summaryValue("Output count", ".left-panel"), "4");
  await screen.pressButton("Generate");
  await screen.waitForStatus((text) => text === "Generation stopped: credits exhausted.", "the end of the credits");
  await expectCards([91, 94, 97]);
  assert.equal(await screen.dialogTitle(), "Credits required");
  assert.equal(await screen.summaryValue("Current balance", ".crop-modal-box"), "0");
  assert.equal(await screen.accountCredits(), "0");
});

test("a second pack bought from that dialog lets a short run of custom ages finish", { skip }, async () => {
  await screen.buyInCheckout(pack);
  await screen.waitForStatus((text) => text === "Credits updated: 30", "the second pack", 65000);
  assert.equal(await screen.dialogTitle(), null);

  await screen.setCustomAges("94 100");
  await screen.pressButton("Generate");
  await screen.waitForStatus((text) => text === "Generation finished: 2 image(s).", "the end of the run");
  cards = await expectCards([94, 100]);
  assert.equal(await screen.accountCredits(), "28");
});

test("the results are saved as a ZIP of stored entries holding the service's images", { skip }, async () => {
  const target = path.join(profile.home, "Documents", "portraits.zip");
  await exportZipOfCards(screen, target, cards);
});

test("the results are saved into a chosen folder", { skip }, async () => {
  const folder = path.join(profile.home, "Pictures", "portraits");
  await mkdir(folder, { recursive: true });
  await exportFolderOfCards(screen, folder, cards);
});
