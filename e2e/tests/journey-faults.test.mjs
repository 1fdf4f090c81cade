// A signed-in user whose service misbehaves: slow, failing with 500, answering HTML, going down.
// Each time the screen shows its fixed texts, and the results already on screen stay there.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { have } from "../lib/program.mjs";
import { freshProfile } from "../lib/profile.mjs";
import { answerSaveDialog, closeMessageBoxes } from "../lib/dialogs.mjs";
import { run, waitFor } from "../lib/process.mjs";
import { startSignedInWithPhoto } from "../lib/signed_in_program.mjs";
import { imageBytes } from "../lib/stand_in_account.mjs";
import { serviceBinary } from "../lib/stand_in_service.mjs";
import { windowsTitled } from "../lib/x11.mjs";
import { zipEntries } from "../lib/zip_entries.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";
const pack = "30 credits \u2014 5\u20ac";

let service;
let profile;
let program;
let screen;
let pageTitle;
let programWindows;

before(async () => {
  if (skip) return;
  profile = freshProfile("faults");
  ({ service, program, screen } = await startSignedInWithPhoto({ label: "faults", faults: true, env: profile.env }));
  await screen.watchAlerts();
  pageTitle = await program.session.title();
  programWindows = await windowsTitled(pageTitle);
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

// The alerts shown since the last look; their message boxes are answered.
async function alertsShown(expected) {
  const seen = await waitFor(
    async () => {
      const texts = await program.session.execute(`return window.__journeyAlerts ?? [];`);
      return texts.length >= expected.length ? texts : null;
    },
    `the alerts ${JSON.stringify(expected)}`,
  );
  await screen.takeAlerts();
  await waitFor(async () => (await windowsTitled(pageTitle)).length > programWindows.length, "the message box");
  await closeMessageBoxes(pageTitle, programWindows);
  return seen;
}

// Starts a run of three ages and waits until its first image is on screen.
async function runUntilFirstImage() {
  await screen.setCustomAges("60 70 80");
  await screen.pressButton("Generate");
  await waitFor(async () => (await screen.cards()).length === 0, "the run to empty the results");
  const [first] = await screen.waitForCards(1);
  return first;
}

async function expectOnlyCard(first) {
  const shown = await screen.cards();
  assert.deepEqual(
    shown.map((card) => card.badge),
    ["Age 60"],
  );
  assert.equal(shown[0].src, first.src);
  assert.ok(shown[0].loaded, "its picture is still on view");
}

test("a slow answer keeps the run on its progress text until the image comes", { skip }, async () => {
  await service.setFaults({ mode: "slow", delay_ms: 3000, paths: ["/age"] });
  try {
    await screen.setCustomAges("60");
    await screen.pressButton("Generate");
    await screen.waitForStatus((text) => text === "Processing 1/1 \u2014 0% done", "the progress text");
    await screen.waitForStatus((text) => text === "Generation finished: 1 image(s).", "the end of the slow run");
    const [card] = await screen.cards();
    assert.ok(card.loaded);
  } finally {
    await service.clearFaults();
  }
});

const failingAnswers = [
  ["an answer 500", { mode: "error500", paths: ["/age"] }],
  ["an HTML error page", { mode: "html", paths: ["/age"] }],
  ["an HTML page with a success status", { mode: "html", status: 200, paths: ["/age"] }],
];
for (const [name, fault] of failingAnswers) {
  test(`${name} in the middle of a run ends it with the error texts and keeps the image made`, { skip }, async () => {
    const first = await runUntilFirstImage();
    await service.setFaults(fault);
    try {
      await screen.waitForStatus((text) => text === "Error during generation.", "the run's error text");
      assert.deepEqual(await alertsShown(["The backend is not responding correctly."]), [
        "The backend is not responding correctly.",
      ]);
      await expectOnlyCard(first);
      assert.ok(await screen.idle(), "Generate is back");
    } finally {
      await service.clearFaults();
    }
  });
}

test("a profile reload answered with 500 keeps the account card as it was", { skip }, async () => {
  const credits = await screen.accountCredits();
  await service.setFaults({ mode: "error500", paths: ["/me"] });
  try {
    await screen.pressButton("Refresh profile");
    await screen.waitForStatus((text) => text === "Profile reloaded.", "the reload's text");
    assert.equal(await screen.accountCredits(), credits);
    assert.equal(await screen.signInFormShown(), false, "still signed in");
  } finally {
    await service.clearFaults();
  }
});

test("a checkout answered with an HTML page shows Stripe error and opens no window", { skip }, async () => {
  await service.setFaults({ mode: "html", paths: ["/create-checkout-session"] });
  try {
    const windows = await program.session.windowHandles();
    await screen.pressButton("Buy credits");
    await screen.pressButton(pack);
    assert.deepEqual(await alertsShown(["Stripe error"]), ["Stripe error"]);
    assert.equal(await screen.dialogTitle(), "Credits required", "the dialog stays open");
    assert.deepEqual(await program.session.windowHandles(), windows);
    await screen.pressButton("Close");
  } finally {
    await service.clearFaults();
  }
});

test("a sign-in answered with 500 shows Authentication failed. and keeps the results", { skip }, async () => {
  const before = await screen.cards();
  await screen.pressButton("Logout");
  await screen.waitForStatus((text) => text === "Disconnected.", "the sign-out");
  await service.setFaults({ mode: "error500", paths: ["/login"] });
  try {
    const email = await program.session.execute(`return document.querySelector("input[type=email]").value;`);
    await screen.fillSignInForm({ email, password: "portrait-pass" });
    await screen.pressButton("Sign in");
    assert.deepEqual(await alertsShown(["Authentication failed."]), ["Authentication failed."]);
    assert.equal(await screen.signInFormShown(), true);
  } finally {
    await service.clearFaults();
  }
  await screen.pressButton("Sign in");
  await screen.waitForStatus((text) => text.startsWith("Connected as "), "the sign-in");
  assert.deepEqual(await screen.cards(), before);
});

test("the service going down mid-run, at a reload and at a ZIP export loses no result", { skip }, async () => {
  const first = await runUntilFirstImage();
  const credits = await screen.accountCredits();
  await service.stop();
  try {
    await screen.waitForStatus((text) => text === "Error during generation.", "the run's error text");
    assert.deepEqual(await alertsShown(["The backend is not responding correctly."]), [
      "The backend is not responding correctly.",
    ]);
    await expectOnlyCard(first);

    await screen.pressButton("Refresh profile");
    await screen.waitForStatus((text) => text === "Profile reloaded.", "the reload's text");
    assert.equal(await screen.accountCredits(), credits);

    await screen.pressButton("Download ZIP");
    await screen.waitForStatus((text) => text === "Error while creating ZIP.", "the export's error text");
    assert.deepEqual(await alertsShown(["Unable to create ZIP."]), ["Unable to create ZIP."]);
    await expectOnlyCard(first);
  } finally {
    await service.start();
  }

  // Back up: the image kept on screen is saved whole.
  const target = path.join(profile.home, "Documents", "kept.zip");
  await screen.pressButton("Download ZIP");
  await answerSaveDialog(target, "Save ZIP file");
  await screen.waitForStatus((text) => text === `ZIP saved: ${target}`, "the saved archive");
  await run("unzip", ["-t", target]);
  assert.deepEqual(zipEntries(await readFile(target)), [{ name: first.filename, method: 0 }]);
  const { stdout } = await run("unzip", ["-p", target, first.filename], { encoding: "buffer", maxBuffer: 1 << 28 });
  assert.ok(stdout.equals(await imageBytes(first.src)));
});
