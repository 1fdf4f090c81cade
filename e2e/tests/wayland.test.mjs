// The shipped program on a Wayland compositor without a GPU (weston's headless back end drawing
// with pixman): it shows its first frame, and it ends cleanly when the compositor asks its window
// to close.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { have, paths } from "../lib/program.mjs";
import { pause, run, waitFor } from "../lib/process.mjs";

const closeModule = path.join(paths.build, "e2e/native/e2e-weston-close.so");
const skip = !have(paths.program)
  ? "not built"
  : !have("/usr/bin/weston") || !have(closeModule)
    ? "weston or its close module is missing"
    : false;
// A screen with only a background has a handful of colours; a painted page has many.
const paintedColours = 50;

let weston;
let runtime;
after(async () => {
  weston?.kill("SIGTERM");
  if (runtime) rmSync(runtime, { recursive: true, force: true });
});

// The environment of a Wayland client of our compositor: no X display at all.
function waylandEnv(socket) {
  const env = { ...process.env, XDG_RUNTIME_DIR: runtime, WAYLAND_DISPLAY: socket, GDK_BACKEND: "wayland" };
  delete env.DISPLAY;
  return env;
}

function shellSettings() {
  const file = path.join(runtime, "weston.ini");
  writeFileSync(file, "[shell]\nbackground-color=0xff000000\npanel-position=none\n");
  return file;
}

function startWeston(socket) {
  weston = spawn(
    "weston",
    [
      "--backend=headless-backend.so",
      "--use-pixman",
      `--socket=${socket}`,
      "--width=1280",
      "--height=900",
      // no panel and a black background: the screen has one colour until the program draws
      `--config=${shellSettings()}`,
      "--idle-time=0",
      // the screenshooter needs the debug extension
      "--debug",
      `--modules=${closeModule}`,
      `--log=${path.join(runtime, "weston.log")}`,
    ],
    { env: { ...process.env, XDG_RUNTIME_DIR: runtime }, stdio: "ignore" },
  );
}

// The number of colours on the compositor's screen now.
async function screenColours(env) {
  const shots = mkdtempSync(path.join(runtime, "shot-"));
  try {
    await run("weston-screenshooter", [], { env, cwd: shots, timeout: 20000 });
    const [shot] = readdirSync(shots);
    const { stdout } = await run("identify", ["-format", "%k", path.join(shots, shot)]);
    return Number(stdout);
  } finally {
    rmSync(shots, { recursive: true, force: true });
  }
}

test("on weston without a GPU the program shows its first frame and closes when asked", { skip }, async () => {
  runtime = mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), "wayland-"));
  const socket = "orvanta-wayland";
  startWeston(socket);
  await waitFor(() => have(path.join(runtime, socket)), "the compositor's socket");
  const env = waylandEnv(socket);
  const profile = mkdtempSync(path.join(runtime, "profile-"));
  for (const name of ["XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"]) env[name] = path.join(profile, name);

  const program = spawn(paths.program, [], { env, stdio: ["ignore", "ignore", "pipe"] });
  let stderr = "";
  program.stderr.on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => program.on("exit", (code, signal) => resolve({ code, signal })));

  await waitFor(
    async () => {
      if (program.exitCode !== null) throw new Error(`the program ended: ${stderr}`);
      return (await screenColours(env)) > paintedColours;
    },
    "the first painted frame",
    90000,
    500,
  );

  weston.kill("SIGUSR2"); // the close module asks every window to close
  const ended = await Promise.race([exited, pause(30000).then(() => null)]);
  if (!ended) program.kill("SIGKILL");
  assert.ok(ended, "the program ended after the close request");
  assert.equal(ended.code, 0, `exit status (signal ${ended.signal})`);
  // Weston's headless back end has no seat, and GTK says so; the test desktop's portal offers no settings, and
  // GDK on Wayland says that too. Nothing else may be written.
  const desktopNotes = /gdk_seat_get_(keyboard|pointer)|Failed to read portal settings/;
  const unexpected = stderr.split("\n").filter((line) => line !== "" && !desktopNotes.test(line));
  assert.deepEqual(unexpected, [], "nothing else on standard error");
});
