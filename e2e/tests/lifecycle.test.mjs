// The program's process seen from outside: a normal end when the window is closed, and the
// missing-runtime path.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import path from "node:path";
import { paths } from "../lib/program.mjs";
import { startProcess, run, pause } from "../lib/process.mjs";
import { waitForWindow, windowsTitled } from "../lib/x11.mjs";
import { pressFocusedButton } from "../lib/dialogs.mjs";

test("closing the main window ends the shipped program with status 0 and nothing on standard error", async () => {
  const program = startProcess(paths.program);
  const id = await waitForWindow("Orvanta");
  await pause(500); // let the page finish loading: the close must not race the start
  await run(paths.closeWindow, [id]);
  const ended = await program.exited;
  assert.deepEqual({ code: ended.code, signal: ended.signal }, { code: 0, signal: null });
  assert.equal(ended.stderr, "");
});

test("without the web view runtime the error dialog shows once and the program ends with status 101", async () => {
  const dataFolder = path.join(process.env.XDG_DATA_HOME ?? "/nonexistent", "missing-runtime-run");
  const program = startProcess(paths.testProgram, [], {
    HEARTH_TEST_WEBVIEW_MODULE: "/nonexistent/libhearth_webkit.so",
    XDG_DATA_HOME: dataFolder,
  });
  await waitForWindow("Error");
  assert.equal((await windowsTitled("Error")).length, 1);
  assert.equal((await windowsTitled("Orvanta")).length, 0, "no main window while the runtime is missing");
  await pressFocusedButton("Error");
  const ended = await program.exited;
  assert.equal(ended.code, 101);
  assert.match(
    ended.stderr,
    /Failed to setup app: runtime error: Could not find the webview runtime, make sure it is installed/,
  );
  assert.equal((await windowsTitled("Error")).length, 0);
  assert.equal(existsSync(dataFolder), false, "no web view storage was made: no page was loaded");
});

// A session's logout (SIGHUP), `kill` (SIGTERM) and Ctrl+C (SIGINT) end the program as closing its
// window does, so what it removes at exit (a write's hidden temporary) is removed.
for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) {
  test(`${signal} ends the shipped program through its normal exit, with status 0`, async () => {
    const program = startProcess(paths.program);
    await waitForWindow("Orvanta");
    await pause(500);
    program.child.kill(signal);
    const ended = await program.exited;
    assert.deepEqual({ code: ended.code, signal: ended.signal }, { code: 0, signal: null });
    assert.equal(ended.stderr, "");
  });
}
