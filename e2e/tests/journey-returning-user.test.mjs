// A returning user, from a fresh profile and a fresh service: a sign-in with "Remember me" comes
// back after a restart of the program; with the service down at start it ends as an expired
// session; a sign-in without "Remember me" does not outlive the program.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram, have } from "../lib/program.mjs";
import { freshProfile } from "../lib/profile.mjs";
import { screenOf } from "../lib/orvanta_page.mjs";
import { accountWithCredits } from "../lib/stand_in_account.mjs";
import { serviceBinary, startStandInService } from "../lib/stand_in_service.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";

let service;
let profile;
let program;
let screen;
let account;

// A start (or restart) of the program on this user's profile.
async function startOnProfile() {
  await program?.stop();
  program = await startProgram({ env: profile.env });
  screen = screenOf(program.session);
}

before(async () => {
  if (skip) return;
  service = await startStandInService({ label: "returning-user-service" });
  account = await accountWithCredits("returning-user", { base: service.url });
  profile = freshProfile("returning-user");
  await startOnProfile();
  await program.invoke("clear_token", {});
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

test("a sign-in with Remember me is restored when the program starts again", { skip }, async () => {
  await screen.signIn(account, { remember: true });
  const stored = await program.invoke("read_token", {});
  assert.equal(typeof stored.resolved, "string", "the token went to the Secret Service");

  await startOnProfile();
  await screen.waitForStatus((text) => text === `Connected as ${account.email}`, "the restored sign-in");
  assert.equal(await screen.summaryValue("Email", ".left-panel"), account.email);
  assert.equal(await screen.accountCredits(), String(account.credits));
});

test("with the service down at start the remembered sign-in ends as an expired session", { skip }, async () => {
  await service.stop();
  try {
    await startOnProfile();
    await screen.waitForStatus((text) => text === "Session expired. Please sign in again.", "the expired session");
    assert.equal(await screen.signInFormShown(), true);
    assert.deepEqual(await program.invoke("read_token", {}), { resolved: null }, "the remembered token was cleared");
  } finally {
    await service.start();
  }
});

test("a sign-in without Remember me is gone after a restart", { skip }, async () => {
  await screen.signIn(account);
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: null });

  await startOnProfile();
  await screen.waitForStatus((text) => text === "Ready.", "the first status");
  assert.equal(
    await program.session.execute(`return localStorage.getItem("orvanta_remember_me")`),
    null,
    "no remember flag, so no restore starts",
  );
  assert.equal(await screen.signInFormShown(), true);
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: null });
});
