// Every benchmark of bench/ in one run, and one table of the figures side by side with their
// baselines. Started by run.sh on a private desktop; each piece's own output goes to
// bench/results/ (the start-up, asset, bridge and body pieces print their own sections there).
import { spawn, execFile } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { paths } from "../e2e/lib/program.mjs";
import { measureRunOverhead } from "./run_overhead/run_overhead.mjs";
import { measureZipExport } from "./zip_export/zip_export.mjs";
import { measureScreenCost } from "./screen_cost/screen_cost.mjs";
import { measureKeyLatency } from "./key_latency/key_latency.mjs";
import { measureFirstAnswer } from "./first_answer/first_answer.mjs";
import { minimalSink } from "./lib/minimal_sink.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const results = path.join(here, "results");
mkdirSync(results, { recursive: true });
const keep = (name, text) => writeFileSync(path.join(results, name), text);
const number = (text) => (text === undefined ? NaN : Number(text));

// The shell's benchmarks (start-up, asset decode, greet round trip, raw bodies) print sections;
// the figures are read back from those lines.
function runShellBenchmarks() {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(here, "bench.mjs")], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    child.stdout.on("data", (chunk) => (out += chunk));
    child.stderr.on("data", (chunk) => (out += chunk));
    child.on("exit", (code) => {
      keep("shell.txt", out);
      const startUp = /orvanta\s+([\d.]+)\s+minimal WebKitGTK program\s+([\d.]+)/.exec(out);
      const assets = /^all files\s+([\d.]+)\s+([\d.]+)/m.exec(out);
      const greet = /(\d+) µs per call/.exec(out);
      const writeGrowth = /^write growth ([\d.-]+) MB of (\d+) MB\s+minimal scheme handler (\S+) MB/m.exec(out);
      const body = (mb) =>
        new RegExp(
          `^\\s*${mb} MB: to native\\s+([\\d.]+)\\s+to disk \\(fs write_file\\)\\s+(\\S+)` +
            ` = (\\S+) MB/s\\s+dd\\s+([\\d.]+)\\s+minimal scheme handler\\s+(\\S+)`,
          "m",
        ).exec(out);
      resolve({
        failed: code !== 0,
        startUp: startUp && { ours: number(startUp[1]), minimal: number(startUp[2]) },
        assets: assets && { ours: number(assets[1]), brotli: number(assets[2]) },
        greetUs: greet && number(greet[1]),
        writeGrowth: writeGrowth && {
          mb: number(writeGrowth[1]),
          body: number(writeGrowth[2]),
          minimal: number(writeGrowth[3]),
        },
        bodies: [5, 100].map((mb) => {
          const found = body(mb);
          return (
            found && {
              mb,
              toNative: number(found[1]),
              toDisk: number(found[2]),
              mbps: number(found[3]),
              dd: number(found[4]),
              minimal: number(found[5]),
            }
          );
        }),
      });
    });
  });
}

async function runAccessCheck() {
  const binary = path.join(paths.build, "bench/access_check/orvanta_access_bench");
  const { stdout } = await promisify(execFile)(binary, ["--benchmark_format=json", "--benchmark_min_time=0.5"]);
  keep("access_check.json", stdout);
  const timeOf = (name) => JSON.parse(stdout).benchmarks.find((b) => b.name === name)?.real_time;
  return {
    granted: timeOf("granted_write_file"),
    grantedDialog: timeOf("granted_save_dialog"),
    refusedCommand: timeOf("refused_unknown_command"),
    refusedWindow: timeOf("refused_other_window"),
    lookup: timeOf("table_lookup_only"),
  };
}

// Runs one piece; a piece that fails leaves its rows empty and its error in results/.
async function attempt(name, work) {
  try {
    const value = await work();
    keep(`${name}.json`, JSON.stringify(value, null, 2));
    return value;
  } catch (failure) {
    keep(`${name}.error.txt`, String(failure?.stack ?? failure));
    console.error(`${name} failed: ${failure?.message ?? failure}`);
    return null;
  }
}

const shell = await runShellBenchmarks();
const access = await attempt("access_check", runAccessCheck);
const firstAnswer = await attempt("first_answer", () => measureFirstAnswer(9));
const screen = await attempt("screen_cost", () => measureScreenCost(3));
const keys = await attempt("key_latency", () => measureKeyLatency(3));
const overhead = await attempt("run_overhead", () => measureRunOverhead(10));
const zip = await attempt("zip_export", () => measureZipExport(33, 3));
// The same number of bytes read by the minimal scheme handler: what WebKit itself holds of a body.
const zipSink = zip && (await attempt("zip_sink", () => minimalSink(Math.round(zip.archive_bytes / 1048576), 1)));

// One row: what, Orvanta's figure, the baseline's, their ratio, and the baseline named.
const rows = [];
const row = (what, ours, baseline, unit, against) => {
  const ratio = Number.isFinite(ours) && Number.isFinite(baseline) && baseline !== 0 ? ours / baseline : NaN;
  rows.push([what, ours, baseline, unit, ratio, against]);
};
// The screen of the shipped program against the smallest WebKitGTK program on a one-line page, with
// the rows that say where the figures come from: the same program with compositing forced on, and
// the small program without compositing on our page files (what the shell adds) and on the demo's
// cross-fade alone (what the engine needs for it).
function screenRows(measured) {
  const ours = measured?.orvanta,
    line = measured?.minimal,
    composited = measured?.orvantaComposited;
  const page = measured?.minimalOurPage,
    fade = measured?.minimalCrossFade;
  const onePage = "minimal WebKitGTK program, one-line page";
  const samePage = "minimal program, our page, no compositing";
  const forced = "orvanta, compositing forced on";
  row("start to first painted frame", ours?.first_frame_ms, line?.first_frame_ms, "ms", onePage);
  row("  the same", ours?.first_frame_ms, composited?.first_frame_ms, "ms", forced);
  row("  the same", ours?.first_frame_ms, page?.first_frame_ms, "ms", samePage);
  const percent = (cores) => cores * 100; // of one core
  row("idle CPU over 10 s, all processes", percent(ours?.idle_cores), 30, "% core", "the 0.30-core target");
  row("  the same", percent(ours?.idle_cores), percent(line?.idle_cores), "% core", onePage);
  row("  the same", percent(ours?.idle_cores), percent(composited?.idle_cores), "% core", forced);
  row("  the same", percent(ours?.idle_cores), percent(page?.idle_cores), "% core", samePage);
  row(
    "  the same",
    percent(ours?.idle_cores),
    percent(fade?.idle_cores),
    "% core",
    "minimal program, cross-fade alone",
  );
  const hidden = measured?.orvantaHidden;
  row(
    "idle CPU over 10 s, window hidden",
    percent(hidden?.idle_cores),
    percent(ours?.idle_cores),
    "% core",
    "orvanta, window on the screen",
  );
  row("  the same", percent(hidden?.idle_cores), percent(line?.idle_cores), "% core", onePage);
  for (const kind of ["ui", "web"])
    row(
      `  CPU of the ${kind} process`,
      percent(ours?.kinds?.[kind].idle_cores),
      percent(fade?.kinds?.[kind].idle_cores),
      "% core",
      "minimal program, cross-fade alone",
    );
  row("idle memory PSS, all processes", ours?.pss_mb, line?.pss_mb, "MB", onePage);
  row("  the same", ours?.pss_mb, composited?.pss_mb, "MB", forced);
  row("  the same", ours?.pss_mb, page?.pss_mb, "MB", samePage);
  row("idle memory RSS, all processes", ours?.rss_mb, line?.rss_mb, "MB", onePage);
  for (const kind of ["ui", "web", "network"])
    row(`  PSS of the ${kind} process`, ours?.kinds?.[kind].pss_mb, line?.kinds?.[kind].pss_mb, "MB", onePage);
}
row("start-up to page loaded", shell.startUp?.ours, shell.startUp?.minimal, "ms", "minimal WebKitGTK program");
row(
  "start to the first bridge answer",
  firstAnswer?.first_answer_ms,
  firstAnswer?.page_loaded_ms + 100,
  "ms",
  "start to page loaded + 100 ms, same starts",
);
row(
  "  start to the remembered sign-in's /me request",
  firstAnswer?.profile_request_ms,
  firstAnswer?.page_loaded_ms,
  "ms",
  "start to page loaded, same starts",
);
row("asset decode, all page files", shell.assets?.ours, shell.assets?.brotli, "ms", "brotli -d, same streams");
row("bridge latency, greet round trip", shell.greetUs, 1000, "µs", "1 ms target");
for (const body of shell.bodies) {
  if (!body) continue;
  row(
    `bridge throughput, ${body.mb} MB page to native only`,
    body.toNative,
    body.minimal,
    "ms",
    "minimal WebKitGTK scheme handler",
  );
  row(`  ${body.mb} MB page to disk`, body.toDisk, body.toNative, "ms", "page to native, same body");
  row(`  ${body.mb} MB page to disk`, body.toDisk, body.dd, "ms", "dd of the same bytes");
}
row("  100 MB write, native peak growth", shell.writeGrowth?.mb, shell.writeGrowth?.body, "MB", "body size");
row(
  "  100 MB write, native peak growth",
  shell.writeGrowth?.mb,
  shell.writeGrowth?.minimal,
  "MB",
  "minimal scheme handler reading the same body",
);
row("access check, granted command", access?.granted, access?.lookup, "ns", "plain map lookup");
row("access check, granted dialog command", access?.grantedDialog, access?.lookup, "ns", "plain map lookup");
row("access check, ungranted command", access?.refusedCommand, access?.lookup, "ns", "plain map lookup");
row("access check, window without grant", access?.refusedWindow, access?.lookup, "ns", "plain map lookup");
row("access check in a greet round trip", access?.granted, shell.greetUs * 1000, "ns", "greet round trip");
screenRows(screen);
// Keys typed into the sign-in form while the demo cross-fades, beside the same page with the demo still.
for (const rate of [10, 40]) {
  const running = keys?.running?.[rate];
  const still = keys?.still?.[rate];
  const stillPage = "the same page, demo still";
  row(`key to input at ${rate} keys/s, median`, running?.median_ms, still?.median_ms, "ms", stillPage);
  row("  worst", running?.worst_ms, still?.worst_ms, "ms", stillPage);
  if (rate === 10) row("  worst", running?.worst_ms, 50, "ms", "the 50 ms target");
  row(
    "  keys lost or in the other field",
    running?.lost + running?.misplaced_keys,
    still?.lost + still?.misplaced_keys,
    "keys",
    stillPage,
  );
}
const slow = keys?.["slow keys"]?.[40];
row("  the same, page busy 40 ms on each key", slow?.lost + slow?.misplaced_keys, 0, "keys", "none");
row("run overhead per image", overhead?.overhead_per_image_ms, 2000, "ms", "the 2 s pause");
row("  /age request to card on screen", overhead?.request_to_card_median_ms, 2000, "ms", "the 2 s pause");
if (zip) {
  const archiveMb = zip.archive_bytes / (1024 * 1024);
  const peakOf = (test) => zip.peak_memory.filter((p) => test(p.name)).reduce((sum, p) => sum + p.peak_mb, 0);
  const beforeOf = (test) => zip.peak_memory.filter((p) => test(p.name)).reduce((sum, p) => sum + p.rss_before_mb, 0);
  const web = (name) => name.startsWith("WebKitWeb");
  const native = (name) => !name.startsWith("WebKit");
  const rate = (ms) => `no baseline; ${(archiveMb / (ms / 1000)).toFixed(1)} MB/s of archive`;
  row(
    `ZIP export ${zip.images} x ${(zip.image_bytes / 1048576).toFixed(1)} MB: download+build`,
    zip.until_dialog_ms,
    NaN,
    "ms",
    rate(zip.until_dialog_ms),
  );
  row(
    "  ZIP write after the dialog",
    zip.dialog_answered_to_saved_ms,
    NaN,
    "ms",
    rate(zip.dialog_answered_to_saved_ms),
  );
  row("  ZIP peak growth, web process", peakOf(web) - beforeOf(web), archiveMb, "MB", "archive size");
  row("  ZIP peak growth, native process", peakOf(native) - beforeOf(native), archiveMb, "MB", "archive size");
  row(
    "  ZIP peak growth, native process",
    peakOf(native) - beforeOf(native),
    zipSink?.growthMb,
    "MB",
    "minimal scheme handler reading as many bytes",
  );
} else {
  row("ZIP export of 33 x 3 MB", NaN, NaN, "", "");
}

const show = (value, digits = 1) => (Number.isFinite(value) ? value.toFixed(digits) : "—");
const header = ["benchmark", "orvanta", "baseline", "unit", "ratio", "baseline is"];
const lines = [
  header,
  ...rows.map(([what, ours, baseline, unit, ratio, against]) => [
    what,
    show(ours),
    show(baseline),
    unit,
    show(ratio, 3),
    against,
  ]),
];
const widths = header.map((_, column) => Math.max(...lines.map((line) => line[column].length)));
const format = (line) =>
  line
    .map((cell, column) => (column === 0 || column === 5 ? cell.padEnd(widths[column]) : cell.padStart(widths[column])))
    .join("  ");
const table = [format(lines[0]), widths.map((w) => "-".repeat(w)).join("  "), ...lines.slice(1).map(format)].join("\n");
keep("table.txt", `${table}\n`);
console.log(`\n${table}`);
if (shell.failed) console.log(`\nthe shell benchmarks ended with an error: see ${path.join(results, "shell.txt")}`);
