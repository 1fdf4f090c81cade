// The dialog and file-system extensions in the real program: what a pick admits, what the file
// scope refuses, and the native message boxes behind alert and confirm.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, existsSync } from "node:fs";
import path from "node:path";
import { startProgram, patternBytes } from "../lib/program.mjs";
import { answerSaveDialog, answerFolderDialog } from "../lib/dialogs.mjs";
import { windowsTitled } from "../lib/x11.mjs";
import { run, waitFor, pause } from "../lib/process.mjs";

const work = process.env.ORVANTA_E2E_WORK;
// Outside $HOME and the XDG folders, so outside the program's file scope.
const outside = path.join(work, "outside");

let program;
before(async () => {
  mkdirSync(outside, { recursive: true });
  program = await startProgram();
});
after(async () => {
  await program?.stop();
});

const writeBytes = (file, length) =>
  program.invokeWithBytes("plugin:fs|write_file", { length }, { headers: { path: encodeURIComponent(file) } });

test("a write outside the file scope is refused with the forbidden-path text", async () => {
  const file = path.join(outside, "not-picked.bin");
  assert.deepEqual(await writeBytes(file, 16), { rejected: `forbidden path: ${file}` });
  assert.equal(existsSync(file), false);
});

test("a write below the home folder is admitted without a dialog", async () => {
  const file = path.join(process.env.HOME, "Documents", "direct.bin");
  assert.deepEqual(await writeBytes(file, 1000), { resolved: null });
  assert.deepEqual(readFileSync(file), Buffer.from(patternBytes(1000)));
});

test("a file chosen in the real save dialog is written with the exact bytes", async () => {
  const file = path.join(outside, "aged-40.png");
  const picked = program.invoke("plugin:dialog|save", {
    options: { title: "Save portrait", defaultPath: "aged-40.png", filters: [{ name: "PNG", extensions: ["png"] }] },
  });
  await answerSaveDialog(file, "Save portrait");
  assert.deepEqual(await picked, { resolved: file });
  const length = 300 * 1024;
  assert.deepEqual(await writeBytes(file, length), { resolved: null });
  assert.deepEqual(readFileSync(file), Buffer.from(patternBytes(length)));
  // the admission is that one file
  const sibling = path.join(outside, "aged-41.png");
  assert.deepEqual(await writeBytes(sibling, 4), { rejected: `forbidden path: ${sibling}` });
});

test("a folder chosen in the real folder dialog admits its direct children only", async () => {
  const folder = path.join(outside, "results");
  mkdirSync(folder, { recursive: true });
  const picked = program.invoke("plugin:dialog|open", {
    options: { directory: true, multiple: false, title: "Choose a folder", defaultPath: outside },
  });
  await answerFolderDialog(folder, "Choose a folder");
  assert.deepEqual(await picked, { resolved: folder });
  // made after the pick, so the chooser cannot select it instead; a write there would succeed if admitted
  mkdirSync(path.join(folder, "sub"));
  const child = path.join(folder, "aged-50.png");
  assert.deepEqual(await writeBytes(child, 64), { resolved: null });
  assert.deepEqual(readFileSync(child), Buffer.from(patternBytes(64)));
  const grandchild = path.join(folder, "sub", "aged-60.png");
  assert.deepEqual(await writeBytes(grandchild, 64), { rejected: `forbidden path: ${grandchild}` });
  assert.equal(existsSync(grandchild), false);
});

// The box is titled like the main window, so it is the window of that title that was not there before.
async function newWindowTitled(title, before) {
  return waitFor(
    async () => (await windowsTitled(title)).find((id) => !before.includes(id)),
    `a new "${title}" window`,
  );
}

async function press(id, ...keys) {
  await run("xdotool", ["windowfocus", "--sync", id]);
  await pause(200);
  for (const key of keys) await run("xdotool", ["key", key]);
}

test("alert shows a native message box and returns while it is still open", async () => {
  const title = await program.session.title();
  const windowsBefore = await windowsTitled(title);
  const returned = await program.session.execute(`return String(window.alert("Unable to save image."))`);
  assert.equal(returned, "undefined");
  const box = await newWindowTitled(title, windowsBefore);
  // the page keeps running while the box is open
  assert.deepEqual(await program.invoke("greet", { name: "Box" }), {
    resolved: "Hello, Box! You've been greeted from Native!",
  });
  await press(box, "Tab", "Return");
  await waitFor(async () => !(await windowsTitled(title)).includes(box), "the message box to close");
});

test("confirm answers its promise when the box is pressed", async () => {
  for (const [keys, expected] of [
    [["Escape"], false],
    [["Tab", "Return"], true],
  ]) {
    const title = await program.session.title();
    const windowsBefore = await windowsTitled(title);
    const answer = program.session.executeAsync(`return await window.confirm("Delete all results?")`);
    const box = await newWindowTitled(title, windowsBefore);
    await press(box, ...keys);
    assert.equal(await answer, expected, `after ${keys.join(" ")}`);
  }
});
