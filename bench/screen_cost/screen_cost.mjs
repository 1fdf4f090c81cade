// Idle memory of all the program's processes (the native one, the web process, the network
// process) once its page has loaded and settled, against the minimal WebKitGTK program showing
// the same page files. PSS shares the libraries both kinds of process map; RSS counts them whole.
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/idle_memory/idle_memory.mjs [rounds]
import path from "node:path";
import { paths } from "../../e2e/lib/program.mjs";
import { pause, startProcess, waitFor } from "../../e2e/lib/process.mjs";
import { programProcesses, residentMemory } from "../lib/processes.mjs";

const settleMs = 5000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (value) => Math.round(value * 10) / 10;

// The processes by kind: the native (UI) process, the web process, the network process.
function kindsOf(memory) {
  const kind = ({ name }) => (name.startsWith("WebKitWeb") ? "web" : name.startsWith("WebKitNetwork") ? "network" : "ui");
  return ["ui", "web", "network"].map((k) => [k, memory.filter((process) => kind(process) === k)]);
}

// Starts `binary`, waits for its "page loaded" line and the settling time, and sums its processes.
async function idleOnce(binary, args, env) {
  const started = startProcess(binary, args, env);
  try {
    await waitFor(() => {
      if (started.child.exitCode !== null) throw new Error(`${binary} ended: ${started.output.stderr}`);
      return started.output.stdout.includes("page loaded");
    }, `${path.basename(binary)} to load its page`, 60000);
    await pause(settleMs);
    const memory = await residentMemory(await programProcesses(binary));
    const sum = (key, list = memory) => round(list.reduce((total, process) => total + process[key], 0));
    const kinds = Object.fromEntries(kindsOf(memory).map(([kind, list]) =>
      [kind, { pss_mb: sum("pss_mb", list), rss_mb: sum("rss_mb", list) }]));
    return { processes: memory.map(({ name }) => name), pss_mb: sum("pss_mb"), rss_mb: sum("rss_mb"), kinds };
  } finally {
    started.child.kill("SIGTERM");
    await started.exited;
  }
}

export async function measureIdleMemory(rounds = 3) {
  const minimal = path.join(paths.build, "bench/minimal-webkit");
  const pageFolder = path.join(paths.root, "dist");
  const ours = [], baseline = [];
  for (let i = 0; i < rounds; i++) {
    ours.push(await idleOnce(paths.testProgram, [], { HEARTH_TEST_REPORT_PAGE_LOAD: "1" }));
    baseline.push(await idleOnce(minimal, [pageFolder], {}));
  }
  const pick = (list, key) => median(list.map((entry) => entry[key]));
  const pickKinds = (list) => Object.fromEntries(["ui", "web", "network"].map((kind) =>
    [kind, { pss_mb: median(list.map((entry) => entry.kinds[kind].pss_mb)),
             rss_mb: median(list.map((entry) => entry.kinds[kind].rss_mb)) }]));
  const summary = (list) => ({ processes: list[0].processes, pss_mb: pick(list, "pss_mb"), rss_mb: pick(list, "rss_mb"),
    kinds: pickKinds(list) });
  return { bench: "idle_memory", rounds, settle_ms: settleMs, orvanta: summary(ours), minimal: summary(baseline) };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  console.log(JSON.stringify(await measureIdleMemory(Number(process.argv[2] ?? 3))));
}
