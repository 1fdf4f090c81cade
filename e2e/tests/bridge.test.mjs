// The command bridge in the real web view: JSON calls, their errors, raw byte bodies, headers.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { startProgram, patternBytes } from "../lib/program.mjs";

let program;
before(async () => {
  program = await startProgram();
});
after(async () => {
  await program?.stop();
});

test("greet answers through the bridge", async () => {
  assert.deepEqual(await program.invoke("greet", { name: "World" }), {
    resolved: "Hello, World! You've been greeted from Native!",
  });
});

test("greet without a name rejects with the argument error", async () => {
  assert.deepEqual(await program.invoke("greet", {}), {
    rejected: "invalid args `name` for command `greet`: command greet missing required key name",
  });
});

test("an unknown command rejects with the not-found text", async () => {
  assert.deepEqual(await program.invoke("no_such_command", {}), { rejected: "Command no_such_command not found" });
});

test("byte bodies reach native code unchanged", async () => {
  for (const length of [0, 1, 255, 65536, 100 * 1024 * 1024]) {
    const expected = createHash("sha256").update(patternBytes(length)).digest("hex");
    const answer = await program.invokeWithBytes("e2e_checksum", { length });
    assert.deepEqual(answer, { resolved: { length, sha256: expected } }, `a body of ${length} bytes`);
  }
});

test("a byte body that looks like JSON is still bytes", async () => {
  const answer = await program.session.executeAsync(`
    const body = new TextEncoder().encode('{"name":"World"}');
    return window.__HEARTH__.invoke("e2e_echo", body).then((v) => v.body);`);
  assert.equal(answer, "bytes");
});

test("a view on part of a buffer sends only the viewed bytes", async () => {
  const answer = await program.session.executeAsync(`
    const whole = new Uint8Array([9, 9, 1, 2, 3, 9]);
    return window.__HEARTH__.invoke("e2e_checksum", whole.subarray(2, 5));`);
  assert.deepEqual(answer, {
    length: 3,
    sha256: createHash("sha256")
      .update(Buffer.from([1, 2, 3]))
      .digest("hex"),
  });
});

test("the native side knows the caller from the web view, and extra headers arrive", async () => {
  const answer = await program.invoke("e2e_echo", {}, { headers: { "X-Extra": "yes", path: "%2Ftmp%2Fa%20b" } });
  const seen = answer.resolved;
  assert.equal(seen.window_label, "main");
  assert.equal(seen.webview_label, "main");
  assert.equal(seen.origin, "app://localhost");
  assert.equal(seen.body, "json");
  assert.equal(seen.headers["x-extra"], "yes");
  assert.equal(seen.headers.path, "%2Ftmp%2Fa%20b");
  assert.equal(seen.headers["hearth-invoke-key"], undefined, "the key is not handed on as a header");
});

test("the page cannot replace the entry point", async () => {
  const outcome = await program.session.execute(`
    const before = window.__HEARTH__;
    try { window.__HEARTH__ = { invoke: () => "fake" }; } catch {}
    try { delete window.__HEARTH__; } catch {}
    return window.__HEARTH__ === before && Object.isFrozen(before);`);
  assert.equal(outcome, true);
});
