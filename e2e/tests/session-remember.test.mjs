// A new user registers in the page, signs in with "Remember me" and comes back after a restart;
// the token lives in the Secret Service only: in no file of the profile and in no page storage.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { startProgram, have } from "../lib/program.mjs";
import { freshProfile } from "../lib/profile.mjs";
import { screenOf } from "../lib/orvanta_page.mjs";
import { freshEmail } from "../lib/stand_in_account.mjs";
import { serviceBinary, startStandInService } from "../lib/stand_in_service.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";

let service;
let profile;
let program;
let screen;

async function startOnProfile() {
  await program?.stop();
  program = await startProgram({ env: profile.env });
  screen = screenOf(program.session);
}

// Every file below the profile's folders whose bytes contain `secret`.
function filesHolding(secret) {
  const found = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const file = path.join(folder, name);
      const info = statSync(file, { throwIfNoEntry: false });
      if (info?.isDirectory()) walk(file);
      else if (info?.isFile() && readFileSync(file).includes(secret)) found.push(file);
    }
  };
  for (const folder of [profile.home, ...Object.values(profile.env)]) walk(folder);
  return [...new Set(found)];
}

before(async () => {
  if (skip) return;
  service = await startStandInService({ label: "session-remember-service" });
  profile = freshProfile("session-remember");
  await startOnProfile();
  await program.invoke("clear_token", {});
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

test(
  "a registered user signed in with Remember me is restored, and the token is kept only in the Secret Service",
  { skip },
  async () => {
    const account = { email: freshEmail("remember"), password: "portrait-pass" };
    await screen.register(account);
    await screen.pressButton("Logout");
    await screen.waitForStatus((text) => text === "Disconnected.", "the sign-out");

    await screen.signIn(account, { remember: true });
    const stored = await program.invoke("read_token", {});
    assert.equal(typeof stored.resolved, "string", "the token went to the Secret Service");
    assert.ok(stored.resolved.length > 0);

    await startOnProfile();
    await screen.waitForStatus((text) => text === `Connected as ${account.email}`, "the restored sign-in");

    const storage = await program.session.execute(`return {
        local: Object.fromEntries(Object.entries(localStorage)),
        session: Object.fromEntries(Object.entries(sessionStorage)) };`);
    assert.deepEqual(storage.local, { orvanta_remember_me: "true" }, "only the remember flag is in page storage");
    assert.deepEqual(storage.session, {});
    await program.stop();
    program = null;
    assert.deepEqual(filesHolding(stored.resolved), [], "no file of the profile holds the token");

    await startOnProfile();
    await screen.waitForStatus((text) => text === `Connected as ${account.email}`, "the restored sign-in again");
    await screen.pressButton("Logout");
    await screen.waitForStatus((text) => text === "Disconnected.", "the sign-out");
    assert.deepEqual(await program.invoke("read_token", {}), { resolved: null }, "logout cleared the remembered token");
  },
);
