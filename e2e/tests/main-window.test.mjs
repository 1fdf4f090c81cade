// The program starts under Xvfb with its main window on the page of the app origin.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { windowsTitled, windowGeometry } from "../lib/x11.mjs";

let program;
before(async () => {
  program = await startProgram();
});
after(async () => {
  await program?.stop();
});

test("the main window is 800 by 600 and titled Orvanta", async () => {
  const windows = await windowsTitled("Orvanta");
  assert.equal(windows.length, 1);
  const { width, height } = await windowGeometry(windows[0]);
  assert.deepEqual({ width, height }, { width: 800, height: 600 });
});

test("the page comes from the app origin", async () => {
  const url = new URL(await program.session.url());
  assert.equal(url.protocol, "app:");
  assert.equal(url.host, "localhost");
  const page = await program.session.execute(
    "return { origin: location.origin, secure: window.isSecureContext, type: document.contentType };",
  );
  assert.deepEqual(page, { origin: "app://localhost", secure: true, type: "text/html" });
});

test("the entry document's script and style sheet arrive with their content types", async () => {
  const found = await program.session.executeAsync(`
    const script = document.querySelector("script[src]");
    const sheet = document.querySelector("link[rel=stylesheet]");
    const typeOf = async (address) => (await fetch(address)).headers.get("content-type");
    return {
      script: script && await typeOf(script.src),
      sheet: sheet && await typeOf(sheet.href),
      sheetApplied: [...document.styleSheets].some((s) => s.href === sheet?.href && s.cssRules.length > 0),
      rendered: document.body.children.length > 0,
    };`);
  assert.equal(found.script, "text/javascript");
  assert.equal(found.sheet, "text/css");
  assert.equal(found.sheetApplied, true);
  assert.equal(found.rendered, true);
});

test("a path that names no file gets the entry page, and a page file its own type", async () => {
  const answers = await program.session.executeAsync(`
    const look = async (path) => { const r = await fetch(path); return [r.status, r.headers.get("content-type")]; };
    return { missing: await look("/no/such/page"), index: await look("/index.html") };`);
  assert.deepEqual(answers.missing, [200, "text/html"]);
  assert.deepEqual(answers.index, [200, "text/html"]);
});
