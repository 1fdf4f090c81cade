// The remembered token through the real Secret Service (the session's gnome-keyring), and the
// callers that may not have it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { waitFor } from "../lib/process.mjs";

let program;
let mainWindow;
before(async () => {
  program = await startProgram();
  mainWindow = await program.session.windowHandle();
});
after(async () => {
  await program?.stop();
});

test("store, read, replace and clear round-trip through the Secret Service", async () => {
  assert.deepEqual(await program.invoke("clear_token", {}), { resolved: null });
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: null });
  assert.deepEqual(await program.invoke("store_token", { token: "eyJhbGciOiJIUzI1NiJ9.first" }), { resolved: null });
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: "eyJhbGciOiJIUzI1NiJ9.first" });
  assert.deepEqual(await program.invoke("store_token", { token: "second" }), { resolved: null });
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: "second" });
  assert.deepEqual(await program.invoke("clear_token", {}), { resolved: null });
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: null });
});

test("a stored token outlives the program", async () => {
  assert.deepEqual(await program.invoke("store_token", { token: "kept" }), { resolved: null });
  await program.stop();
  program = await startProgram();
  mainWindow = await program.session.windowHandle();
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: "kept" });
  assert.deepEqual(await program.invoke("clear_token", {}), { resolved: null });
});

test("a second window's app page is refused the token and every extension command", async () => {
  assert.deepEqual(await program.invoke("store_token", { token: "main only" }), { resolved: null });
  const second = await program.session.newWindow();
  await program.session.switchToWindow(second.handle);
  await waitFor(() => program.session.execute("return document.readyState === 'complete'"), "the second page");
  const seen = (await program.invoke("e2e_echo", {})).resolved;
  assert.notEqual(seen.window_label, "main");
  assert.equal(seen.origin, "app://localhost");
  for (const command of ["read_token", "store_token", "clear_token"]) {
    assert.deepEqual(await program.invoke(command, { token: "x" }), {
      rejected: `Command ${command} not allowed by ACL`,
    });
  }
  for (const command of ["plugin:fs|write_file", "plugin:dialog|save", "plugin:webview|create_webview_window"]) {
    assert.deepEqual(await program.invoke(command, {}), { rejected: `Command ${command} not allowed by ACL` });
  }
  await program.session.closeWindow();
  await program.session.switchToWindow(mainWindow);
  assert.deepEqual(await program.invoke("read_token", {}), { resolved: "main only" });
  assert.deepEqual(await program.invoke("clear_token", {}), { resolved: null });
});
