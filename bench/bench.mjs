// The benchmarks, each measured side by side with its baseline in one run. Started by run.sh on
// a private desktop (Xvfb, D-Bus); prints a table per benchmark. Alone, the raw-body rows:
//   bash e2e/lib/with-desktop.sh node bench/bench.mjs bodies
import path from "node:path";
import { writeFileSync, rmSync } from "node:fs";
import { startProgram, paths, patternBytes } from "../e2e/lib/program.mjs";
import { run } from "../e2e/lib/process.mjs";
import { peaks, programProcesses, resetPeaks } from "./lib/processes.mjs";
import { minimalSink } from "./lib/minimal_sink.mjs";
import { median } from "./lib/median.mjs";
import { startTimed } from "./lib/timed_start.mjs";

const build = paths.build;
const work = process.env.ORVANTA_E2E_WORK ?? "/tmp";
const home = process.env.HOME;
const ms = (value) => value.toFixed(1).padStart(9);

// Milliseconds from spawning `binary` to its "page loaded" line on standard output.
async function timeToPageLoaded(binary, args, env = {}) {
  const started = startTimed(binary, { args, env, lines: ["page loaded"] });
  try {
    return await started.heard["page loaded"];
  } finally {
    await started.stop();
  }
}

async function startUp(rounds = 9) {
  const ours = [],
    minimal = [];
  const pageFolder = path.join(paths.root, "dist");
  await timeToPageLoaded(path.join(build, "bench/minimal-webkit"), [pageFolder]); // warm the file cache
  for (let i = 0; i < rounds; i++) {
    minimal.push(await timeToPageLoaded(path.join(build, "bench/minimal-webkit"), [pageFolder]));
    ours.push(await timeToPageLoaded(paths.testProgram, [], { HEARTH_TEST_REPORT_START_UP: "1" }));
  }
  console.log("\n== start-up: process start to the main page loaded (median of %d, ms)", rounds);
  console.log(
    `orvanta ${ms(median(ours))}   minimal WebKitGTK program ${ms(median(minimal))}   ratio ${(median(ours) / median(minimal)).toFixed(3)}`,
  );
}

async function assetDecode() {
  console.log("\n== get_asset against `brotli -d` on the same stored stream (median, ms)");
  const { stdout } = await run(path.join(build, "bench/asset-decode-bench"), [path.join(work, "asset-bench"), "21"]);
  process.stdout.write(stdout);
}

async function inPage(program, source, ...args) {
  return program.session.executeAsync(source, ...args);
}

// Times one call with a byte body made beforehand in the page: each of `rounds` times.
const timeBodyCall = `
  const [command, length, headers, rounds] = args;
  const body = new Uint8Array(length);
  for (let i = 0; i < length; i++) body[i] = (i * 31 + 7) & 255;
  const times = [];
  for (let r = 0; r < rounds; r++) {
    const start = performance.now();
    await window.__HEARTH__.invoke(command, body, { headers });
    times.push(performance.now() - start);
  }
  return times;`;

async function ddMs(source, target, rounds) {
  const times = [];
  for (let r = 0; r < rounds; r++) {
    const start = process.hrtime.bigint();
    await run("dd", [`if=${source}`, `of=${target}`, "bs=1M", "conv=fsync", "status=none"]);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

async function rawBodies(program) {
  console.log("\n== page-to-native raw body (median of three turns each, ms; MB/s for the page-to-disk write)");
  // Orvanta and the minimal handler take turns, a few rounds each, so a machine whose speed changes
  // over the minutes of the run weighs on both alike.
  const turns = 3;
  for (const megabytes of [5, 100]) {
    const length = megabytes * 1024 * 1024;
    const rounds = megabytes > 10 ? 3 : 4;
    const target = path.join(home, `bench-${megabytes}.bin`);
    const arriving = [],
      writing = [],
      sinking = [];
    for (let turn = 0; turn < turns; turn++) {
      arriving.push(...(await inPage(program, timeBodyCall, "e2e_echo", length, {}, rounds)));
      const written = await inPage(
        program,
        timeBodyCall,
        "plugin:fs|write_file",
        length,
        { path: encodeURIComponent(target), options: "{}" },
        rounds,
      ).catch(() => [NaN]);
      writing.push(...written);
      sinking.push(...((await minimalSink(megabytes, rounds).catch(() => null))?.times ?? [NaN]));
    }
    const [arrive, toDisk, sink] = [arriving, writing, sinking].map(median);
    const source = path.join(work, `bench-source-${megabytes}.bin`);
    writeFileSync(source, patternBytes(length));
    const dd = await ddMs(source, path.join(work, `bench-dd-${megabytes}.bin`), turns * rounds);
    console.log(
      `${String(megabytes).padStart(3)} MB: to native ${ms(arrive)}   to disk (fs write_file) ${ms(toDisk)}` +
        ` = ${(megabytes / (toDisk / 1000)).toFixed(0)} MB/s   dd ${ms(dd)}   minimal scheme handler ${ms(sink)}` +
        `   ratio to disk / dd ${(toDisk / dd).toFixed(3)}`,
    );
    for (const file of [target, source]) rmSync(file, { force: true });
  }
}

// The native process's peak memory growth while one 100 MB body is written to disk, beside the
// minimal scheme handler's while it reads the same body.
async function writeMemory(program) {
  const megabytes = 100;
  const target = path.join(home, "bench-memory.bin");
  const native = (await programProcesses(paths.testProgram)).filter((p) => !p.name.startsWith("WebKit"));
  const before = await resetPeaks(native);
  await inPage(
    program,
    timeBodyCall,
    "plugin:fs|write_file",
    megabytes * 1024 * 1024,
    { path: encodeURIComponent(target), options: "{}" },
    1,
  );
  const growth = (await peaks(before)).reduce((sum, p) => sum + p.peak_mb - p.rss_before_mb, 0);
  rmSync(target, { force: true });
  const sink = (await minimalSink(megabytes, 1).catch(() => null))?.growthMb ?? NaN;
  console.log(`\n== native peak memory growth while writing one ${megabytes} MB body`);
  console.log(`write growth ${growth.toFixed(1)} MB of ${megabytes} MB   minimal scheme handler ${sink.toFixed(1)} MB`);
}

async function greetRoundTrip(program) {
  const perCall = await inPage(
    program,
    `
    const calls = 40, batches = 51;
    for (let i = 0; i < 200; i++) await window.__HEARTH__.invoke("greet", { name: "bench" });
    const times = [];
    for (let b = 0; b < batches; b++) {
      const start = performance.now();
      for (let i = 0; i < calls; i++) await window.__HEARTH__.invoke("greet", { name: "bench" });
      times.push((performance.now() - start) / calls);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];`,
  );
  console.log("\n== one bridge round trip (greet), median of 51 batches of 40 calls");
  console.log(`${(perCall * 1000).toFixed(0)} µs per call`);
}

// `node bench.mjs bodies` runs the raw-body rows alone.
const bodiesOnly = process.argv[2] === "bodies";
if (!bodiesOnly) {
  await startUp();
  await assetDecode();
}
const program = await startProgram();
try {
  if (!bodiesOnly) await greetRoundTrip(program);
  await rawBodies(program);
  if (!bodiesOnly) await writeMemory(program);
} finally {
  await program.stop();
}
