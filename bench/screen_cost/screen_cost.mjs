// What the screen costs: from process start to the first painted frame (pixels on the screen, not
// the load signal), the CPU of all the program's processes over 10 s of idling, and their memory
// (PSS shares the libraries both kinds of process map; RSS counts them whole). The shipped program
// against the smallest WebKitGTK program showing a one-line page, beside the subjects that explain
// the figures (see subjects()).
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/screen_cost/screen_cost.mjs [rounds]
import { cpSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { paths } from "../../e2e/lib/program.mjs";
import { pause, run, startProcess } from "../../e2e/lib/process.mjs";
import { waitForWindow } from "../../e2e/lib/x11.mjs";
import { cpuSeconds, programProcesses, residentMemory } from "../lib/processes.mjs";
import { median } from "../lib/median.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const settleMs = 5000;
const idleMs = 10000;
const frameEveryMs = 100;
const frameLimitMs = 60000;
// A screen with only a background or empty boxes has a handful of colours; a painted page has many.
const paintedColours = 50;
const round = (value, digits = 1) => Math.round(value * 10 ** digits) / 10 ** digits;
const kindNames = ["ui", "web", "network"];

const minimal = path.join(paths.build, "bench/minimal-webkit");
const noCompositing = { WEBKIT_DISABLE_COMPOSITING_MODE: "1" };

// A page folder of the cross-fade alone beside the demo pictures of the page build.
function crossFadeFolder() {
  const folder = mkdtempSync(path.join(tmpdir(), "cross-fade-"));
  cpSync(path.join(here, "cross_fade/index.html"), path.join(folder, "index.html"));
  cpSync(path.join(paths.root, "dist/demo"), path.join(folder, "demo"), { recursive: true });
  return folder;
}

// orvanta: the shipped program, policy chosen for the machine; minimal: the baseline. The others
// say where the figures come from: the shipped program with its window taken off the screen after
// its first frame, the test variant with compositing forced on, the small program on our page files
// and on the cross-fade alone, both without compositing.
export function subjects() {
  return {
    orvanta: { binary: paths.program, args: [], env: {} },
    orvantaHidden: { binary: paths.program, args: [], env: {}, hiddenWindow: "Orvanta" },
    minimal: { binary: minimal, args: [path.join(here, "one_line")], env: {} },
    orvantaComposited: { binary: paths.testProgram, args: [], env: { HEARTH_TEST_RENDERING: "accelerated" } },
    minimalOurPage: { binary: minimal, args: [path.join(paths.root, "dist")], env: noCompositing },
    minimalCrossFade: { binary: minimal, args: [crossFadeFolder()], env: noCompositing },
  };
}

// A screenshot of the whole (private) display into `file`, and the number of its colours.
async function screenColours(file) {
  await run("import", ["-window", "root", file]);
  const { stdout } = await run("identify", ["-format", "%k", file]);
  return Number(stdout.trim());
}

// Milliseconds from `startedAt` to the first screenshot with a painted page, one every 100 ms; that
// screenshot is left in `file`.
async function firstPaintedFrame(started, startedAt, file) {
  for (let next = startedAt; ; next += frameEveryMs) {
    const wait = next - performance.now();
    if (wait > 0) await pause(wait);
    const takenAt = performance.now();
    if (started.child.exitCode !== null) throw new Error(`the program ended: ${started.output.stderr}`);
    if ((await screenColours(file)) > paintedColours) return takenAt - startedAt;
    if (takenAt - startedAt > frameLimitMs) throw new Error("no painted frame within a minute");
  }
}

function kindsOf(memory) {
  const kind = ({ name }) =>
    name.startsWith("WebKitWeb") ? "web" : name.startsWith("WebKitNetwork") ? "network" : "ui";
  return Object.fromEntries(
    kindNames.map((k) => {
      const list = memory.filter((process) => kind(process) === k);
      const sum = (key, digits = 1) =>
        round(
          list.reduce((total, process) => total + process[key], 0),
          digits,
        );
      return [k, { idle_cores: sum("cores", 3), pss_mb: sum("pss_mb"), rss_mb: sum("rss_mb") }];
    }),
  );
}

// One start of a subject: first frame, then settling, then CPU over the idle time, then memory.
// The first painted frame is kept in `frameFile` (a PPM picture).
export async function screenOnce(
  { binary, args, env, hiddenWindow },
  frameFile = path.join(tmpdir(), `first-frame-${process.pid}.ppm`),
) {
  const startedAt = performance.now();
  const started = startProcess(binary, args, env);
  try {
    const firstFrameMs = await firstPaintedFrame(started, startedAt, frameFile);
    if (hiddenWindow) await run("xdotool", ["windowunmap", "--sync", await waitForWindow(hiddenWindow)]);
    await pause(settleMs);
    const processes = await programProcesses(binary);
    const cpuBefore = await Promise.all(processes.map((process) => cpuSeconds([process])));
    const idleFrom = performance.now();
    await pause(idleMs);
    const seconds = (performance.now() - idleFrom) / 1000;
    const cpuAfter = await Promise.all(processes.map((process) => cpuSeconds([process])));
    const memory = (await residentMemory(processes)).map((process) => {
      const at = processes.findIndex(({ pid }) => pid === process.pid);
      return { ...process, cores: (cpuAfter[at] - cpuBefore[at]) / seconds };
    });
    const sum = (key, digits = 1) =>
      round(
        memory.reduce((total, process) => total + process[key], 0),
        digits,
      );
    return {
      first_frame_ms: Math.round(firstFrameMs),
      idle_cores: sum("cores", 3),
      pss_mb: sum("pss_mb"),
      rss_mb: sum("rss_mb"),
      kinds: kindsOf(memory),
      processes: memory.map(({ name }) => name),
    };
  } finally {
    started.child.kill("SIGTERM");
    await started.exited;
  }
}

function summary(list) {
  const pick = (read) => median(list.map(read));
  return {
    first_frame_ms: pick((entry) => entry.first_frame_ms),
    idle_cores: pick((entry) => entry.idle_cores),
    pss_mb: pick((entry) => entry.pss_mb),
    rss_mb: pick((entry) => entry.rss_mb),
    kinds: Object.fromEntries(
      kindNames.map((kind) => [
        kind,
        {
          idle_cores: pick((entry) => entry.kinds[kind].idle_cores),
          pss_mb: pick((entry) => entry.kinds[kind].pss_mb),
          rss_mb: pick((entry) => entry.kinds[kind].rss_mb),
        },
      ]),
    ),
    processes: list[0].processes,
    rounds: list,
  };
}

// The subjects take turns, so that a busier moment of the machine falls on each of them alike. The
// first painted frame of each subject's last round is kept in `frames` as first-frame-NAME.png.
export async function measureScreenCost(rounds = 3, chosen = subjects(), frames = path.join(here, "../results")) {
  const names = Object.keys(chosen);
  const measured = Object.fromEntries(names.map((name) => [name, []]));
  mkdirSync(frames, { recursive: true });
  const frameFile = path.join(frames, "first-frame.ppm");
  await screenOnce(chosen[names[0]], frameFile); // warm the file cache
  for (let i = 0; i < rounds; i++)
    for (const name of names) {
      measured[name].push(await screenOnce(chosen[name], frameFile));
      await run("convert", [frameFile, path.join(frames, `first-frame-${name}.png`)]);
    }
  rmSync(frameFile, { force: true });
  return {
    bench: "screen_cost",
    rounds,
    settle_ms: settleMs,
    idle_ms: idleMs,
    ...Object.fromEntries(names.map((name) => [name, summary(measured[name])])),
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  console.log(JSON.stringify(await measureScreenCost(Number(process.argv[2] ?? 3)), null, 2));
}
