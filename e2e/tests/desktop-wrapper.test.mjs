// The private desktop the tests run on (lib/with-desktop.sh): its exit status is the command's own,
// and it leaves nothing behind after a passing run, even when a daemon of the session still holds
// the document portal's mount in its runtime folder at clean-up.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const wrapper = fileURLToPath(new URL("../lib/with-desktop.sh", import.meta.url));

// A document portal that lives on for a while after the session's end, as one that is slow to notice
// its bus is gone: it runs on a bus of its own and serves $XDG_RUNTIME_DIR/doc.
const lingeringPortal = `
  (setsid dbus-run-session -- sh -c '/usr/libexec/xdg-document-portal & sleep 3' </dev/null >/dev/null 2>&1 &)
  for i in $(seq 100); do mountpoint -q "$XDG_RUNTIME_DIR/doc" && break; sleep 0.05; done
  mountpoint -q "$XDG_RUNTIME_DIR/doc"`;

function runWrapped(script) {
  const scratch = mkdtempSync(path.join(os.tmpdir(), "desktop-wrapper-"));
  return new Promise((resolve, reject) => {
    const child = spawn("bash", [wrapper, "bash", "-c", script], {
      env: { ...process.env, TMPDIR: scratch, ORVANTA_E2E_KEEP: "" },
      stdio: ["ignore", "ignore", "pipe"],
    });
    let stderr = "";
    child.stderr.on("data", (chunk) => (stderr += chunk));
    child.on("error", reject);
    child.on("exit", (code) => resolve({ code, stderr, scratch }));
  });
}

function mountsBelow(folder) {
  return readFileSync("/proc/self/mountinfo", "utf8")
    .split("\n")
    .map((line) => line.split(" ")[4])
    .filter((point) => point?.startsWith(folder + "/"));
}

const cases = [
  {
    name: "a passing run whose portal still holds its mount",
    script: `${lingeringPortal} && exit 0`,
    code: 0,
    leftovers: [],
  },
  { name: "a passing run", script: "exit 0", code: 0, leftovers: [] },
  { name: "a failing run keeps its logs", script: "exit 3", code: 3, leftovers: 1 },
  {
    name: "a failing run whose portal still holds its mount",
    script: `${lingeringPortal} && exit 5`,
    code: 5,
    leftovers: 1,
  },
];

for (const c of cases) {
  test(`the desktop wrapper ends with the command's own status and cleans up: ${c.name}`, async () => {
    const ended = await runWrapped(c.script);
    try {
      assert.equal(ended.code, c.code, ended.stderr);
      const left = readdirSync(ended.scratch);
      if (Array.isArray(c.leftovers)) assert.deepEqual(left, c.leftovers, ended.stderr);
      else assert.equal(left.length, c.leftovers, "the folder with the logs");
      assert.deepEqual(mountsBelow(ended.scratch), [], "nothing stays mounted");
    } finally {
      rmSync(ended.scratch, { recursive: true, force: true });
    }
  });
}
