// A remote page in a second web view gets no bridge and no key, and what it crafts by hand to the
// bridge's address runs nothing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { startRemoteSite } from "../lib/remote_site.mjs";
import { waitFor } from "../lib/process.mjs";

let program;
let site;
let mainWindow;
before(async () => {
  site = await startRemoteSite();
  program = await startProgram();
  mainWindow = await program.session.windowHandle();
});
after(async () => {
  await program?.stop();
  await site?.close();
});

function assertNothingReached(report) {
  assert.equal(report.bridge, "undefined");
  assert.deepEqual(report.hearthGlobals, []);
  for (const attempt of [report.withoutKey, report.guessedKey, report.simple])
    assert.ok(attempt === "failed" || attempt === "status 403", `a crafted call got through: ${attempt}`);
  assert.equal(report.opened, false, "the remote page opened a window");
  assert.notEqual(report.geolocation, "granted");
  assert.notEqual(report.notifications, "granted");
}

async function marksInMainWindow() {
  await program.session.switchToWindow(mainWindow);
  return (await program.invoke("e2e_marks", {})).resolved;
}

test("a window the page asks for on a remote address gets no bridge", async () => {
  const report = site.nextReport();
  const opened = await program.invoke("plugin:webview|create_webview_window", {
    options: { label: "remote-site", url: site.url, title: "Remote Site", width: 520, height: 840 },
  });
  assert.deepEqual(opened, { resolved: null });
  assertNothingReached(await report);
  assert.equal(await marksInMainWindow(), 0);
});

test("a second web view navigated to a remote site gets no bridge", async () => {
  const report = site.nextReport();
  const handle = await program.session.newWindow();
  await program.session.switchToWindow(handle.handle);
  await waitFor(() => program.session.execute("return document.readyState === 'complete'"), "the new window's page");
  assert.equal(
    await program.session.execute("return typeof window.__HEARTH__"),
    "object",
    "an app page has the bridge",
  );
  await program.session.navigate(site.url);
  assertNothingReached(await report);
  assert.equal(await program.session.execute("return typeof window.__HEARTH__"), "undefined");
  assert.equal(await marksInMainWindow(), 0);
});

test("the same command runs when the app page calls it", async () => {
  assert.deepEqual(await program.invoke("e2e_mark", {}), { resolved: 1 });
});
