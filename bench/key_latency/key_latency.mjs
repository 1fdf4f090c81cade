// Key to input: how long a key typed on the keyboard (XTest, the X server's own input) takes to
// reach the page's field as an input event, while the demo cross-fades, beside the same page with
// the demo still (its timer stopped). An e-mail address is typed into its field at 10 and at 40
// keys a second, then the password field is clicked at once and the password typed: keys that
// arrive after the click land in the wrong field.
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/key_latency/key_latency.mjs [rounds]
// (--per-key: each key's figure too; --where: the subjects that show where the time goes;
// --minimal: beside them, the same page and typing in the smallest WebKitGTK program)
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { paths, startProgram } from "../../e2e/lib/program.mjs";
import { pause, run, startProcess, waitFor } from "../../e2e/lib/process.mjs";
import { waitForWindow, windowGeometry } from "../../e2e/lib/x11.mjs";
import { median } from "../lib/median.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const sendKeys = path.join(here, "../lib/send_keys.py");
const email = "key.latency.bench@example.com";
const password = "latency-pass";
const rates = [10, 40];
const settleMs = 3000;
const drainMs = 2000;

const fields = { email: ".left-panel input[type=email]", password: ".left-panel input[type=password]" };

// Logs every input event of the page with its time (milliseconds since 1970).
const installLog = (session) =>
  session.execute(`
    window.keyLog = [];
    document.addEventListener("input", (event) => window.keyLog.push(
      { at: performance.timeOrigin + performance.now(), type: event.target.type, value: event.target.value }), true);`);

// The centres of the two fields on the screen (window-relative), the form scrolled into view first.
async function fieldCentres(session) {
  return session.execute(
    `const [email, password] = [...arguments].map((selector) => document.querySelector(selector));
     email.scrollIntoView({ block: "center" });
     const centre = (field) => {
       const box = field.getBoundingClientRect();
       return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
     };
     return { email: centre(email), password: centre(password) };`,
    fields.email,
    fields.password,
  );
}

const click = (window, { x, y }) =>
  run("xdotool", ["mousemove", "--window", window, String(x), String(y), "click", "1"]);

async function typeAt(text, rate) {
  const { stdout } = await run("/usr/bin/python3", [sendKeys, text, String(rate)]);
  return JSON.parse(stdout);
}

// The page as the test variant's driver reaches it: its log emptied, and read with the fields' values.
const driverPage = (session) => ({
  clearLog: () => session.execute("window.keyLog = [];"),
  read: async () => ({
    log: await session.execute("return window.keyLog;"),
    values: await session.execute(
      `return { email: document.querySelector(arguments[0]).value, password: document.querySelector(arguments[1]).value };`,
      fields.email,
      fields.password,
    ),
  }),
});

// Empties both fields by keys, and the log.
async function emptyFields(page, window, places) {
  for (const place of [places.email, places.password]) {
    await click(window, place);
    await run("xdotool", ["key", "--delay", "50", "ctrl+a", "BackSpace"]);
  }
  await pause(500);
  await page.clearLog();
}

// Milliseconds from each key of `text` going out to the input event that shows it in its field, in
// the order of the keys (null for a key whose input event never showed the text up to it).
function latencies(log, type, text, sentAt) {
  const seen = text.split("").map(() => null);
  for (const entry of log) {
    if (entry.type !== type || entry.value.length === 0) continue;
    const key = entry.value.length - 1;
    if (entry.value === text.slice(0, key + 1) && sentAt[key] !== undefined) seen[key] = entry.at - sentAt[key];
  }
  return seen;
}

async function typeOnce(page, window, places, rate) {
  await emptyFields(page, window, places);
  await click(window, places.email);
  await pause(300);
  const emailSent = await typeAt(email, rate);
  await click(window, places.password);
  const passwordSent = await typeAt(password, rate);
  await pause(drainMs);
  const { log, values } = await page.read();
  const perKey = {
    email: latencies(log, "email", email, emailSent),
    password: latencies(log, "password", password, passwordSent),
  };
  return {
    keys: [...perKey.email, ...perKey.password].filter((latency) => latency !== null),
    perKey,
    lost: email.length + password.length - values.email.length - values.password.length,
    // The e-mail's last keys handled after the click come before the password in its field; the
    // password's first keys handled before the click end the e-mail.
    misplaced: Math.max(0, values.password.length - password.length) + Math.max(0, values.email.length - email.length),
  };
}

// Ways to prepare the page before the keys go in: each a script run in the page. "running" is the
// page as it stands and "still" its baseline; the others take one thing away at a time, to show
// where the time goes (node key_latency.mjs ROUNDS --where).
const stopDemoTimer = `const last = setInterval(() => {}, 100000); for (let id = 0; id <= last; id++) clearInterval(id);`;
const addStyle = (css) => `const style = document.createElement("style"); style.textContent = ${JSON.stringify(css)};
  document.head.append(style);`;
// "slow keys": the page's main thread busy for 40 ms on each key, as a long task would keep it:
// at 40 keys a second the keys queue up behind it, and the click must still come after them.
const slowKeys = `window.addEventListener("keydown", () => {
  const until = performance.now() + 40; while (performance.now() < until); }, true);`;
export const subjects = { running: "", still: stopDemoTimer, "slow keys": slowKeys };
export const whereTheTimeGoes = {
  running: subjects.running,
  still: subjects.still,
  "no glows": addStyle(".background-glow { display: none !important; }"),
  "no backdrop blur": addStyle("* { backdrop-filter: none !important; }"),
  "no shadows": addStyle("* { box-shadow: none !important; }"),
  "slides without fade": addStyle("img { transition: none !important; }"),
  "small slide pictures": `for (const image of document.querySelectorAll("img")) {
    const canvas = document.createElement("canvas");
    canvas.width = 420; canvas.height = 560;
    canvas.getContext("2d").drawImage(image, 0, 0, 420, 560);
    image.src = canvas.toDataURL("image/jpeg"); }`,
};

// The size of the test variant's window, for the smallest program to take the same.
let programWindowSize;

// One start of the test variant; the page made ready by `prepare`; both rates.
async function session(prepare) {
  const program = await startProgram();
  try {
    const { session } = program;
    await waitFor(() => session.execute(`return !!document.querySelector(arguments[0]);`, fields.email), "the form");
    const window = await waitForWindow("Orvanta");
    await run("xdotool", ["windowfocus", "--sync", window]);
    programWindowSize ??= await windowGeometry(window);
    await pause(settleMs);
    if (prepare) await session.execute(prepare);
    await installLog(session);
    const places = await fieldCentres(session);
    await pause(500);
    const page = driverPage(session);
    const measured = {};
    for (const rate of rates) measured[rate] = await typeOnce(page, window, places, rate);
    return measured;
  } finally {
    await program.stop();
  }
}

// The same page files in the smallest WebKitGTK program (no shell, no driver), as the program shows
// them without a GPU: the engine's own figures for the same typing. The page reports through its
// title (key_log.js).
function minimalPageFolder() {
  const folder = mkdtempSync(path.join(tmpdir(), "key-latency-"));
  cpSync(path.join(paths.root, "dist"), folder, { recursive: true });
  cpSync(path.join(here, "key_log.js"), path.join(folder, "key_log.js"));
  const index = path.join(folder, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace("<head>", '<head><script src="/key_log.js"></script>'));
  return folder;
}

async function minimalSession() {
  const folder = minimalPageFolder();
  const minimal = startProcess(path.join(paths.build, "bench/minimal-webkit"), [folder], {
    WEBKIT_DISABLE_COMPOSITING_MODE: "1",
    MINIMAL_WEBKIT_TITLES: "1",
  });
  const titles = () =>
    [...minimal.output.stdout.matchAll(/^title: (\S+) (.*)\n/gm)].map(([, what, rest]) => [what, rest]);
  const lastTitle = (what) => titles().findLast(([said]) => said === what)?.[1];
  try {
    const window = await waitForWindow("minimal");
    if (programWindowSize) {
      const { width, height } = programWindowSize;
      await run("xdotool", ["windowsize", "--sync", window, String(width), String(height)]);
    }
    await run("xdotool", ["windowfocus", "--sync", window]);
    await waitFor(() => lastTitle("places"), "the form");
    await pause(settleMs);
    const places = JSON.parse(lastTitle("places"));
    await pause(500);
    let dumps = 0;
    const page = {
      clearLog: () => run("xdotool", ["key", "F7"]),
      async read() {
        await run("xdotool", ["key", "F8"]);
        dumps++;
        const pieces = () =>
          titles()
            .filter(([said]) => said === "keylog")
            .map(([, rest]) => /^(\d+) (\d+)\/(\d+) (.*)$/.exec(rest))
            .filter((found) => found && Number(found[1]) === dumps);
        const whole = await waitFor(() => {
          const found = pieces();
          return found.length && found.length === Number(found[0][3]) && found;
        }, "the page's log");
        return JSON.parse(whole.map((found) => found[4]).join(""));
      },
    };
    const measured = {};
    for (const rate of rates) measured[rate] = await typeOnce(page, window, places, rate);
    return measured;
  } finally {
    minimal.child.kill();
    await minimal.exited;
    rmSync(folder, { recursive: true, force: true });
  }
}

const round1 = (value) => Math.round(value * 10) / 10;

function summary(list) {
  const keys = list.flatMap((entry) => entry.keys);
  return {
    median_ms: round1(median(keys)),
    worst_ms: round1(Math.max(...keys)),
    keys: keys.length,
    lost: list.reduce((sum, entry) => sum + entry.lost, 0),
    misplaced_keys: list.reduce((sum, entry) => sum + entry.misplaced, 0),
    runs: list.length,
  };
}

// Each key's figure, by subject, round and rate (node key_latency.mjs ROUNDS --per-key).
const perKeyOf = (list) =>
  list.map((entry) =>
    Object.fromEntries(
      rates.map((rate) => [
        rate,
        Object.fromEntries(
          Object.entries(entry[rate].perKey).map(([field, keys]) => [
            field,
            keys.map((latency) => (latency === null ? null : round1(latency))),
          ]),
        ),
      ]),
    ),
  );

// The subjects take turns, so that a busier moment of the machine falls on each alike.
export async function measureKeyLatency(rounds = 3, chosen = subjects, { perKey = false } = {}) {
  const names = Object.keys(chosen);
  const measured = Object.fromEntries(names.map((name) => [name, []]));
  // A start that fails on a busy machine (the driver not answering) is tried once more.
  const start = (subject) => (typeof subject === "function" ? subject() : session(subject));
  const once = (subject) => start(subject).catch(() => start(subject));
  for (let i = 0; i < rounds; i++) for (const name of names) measured[name].push(await once(chosen[name]));
  const byRate = (name) =>
    Object.fromEntries(rates.map((rate) => [rate, summary(measured[name].map((entry) => entry[rate]))]));
  const result = { bench: "key_latency", rounds, ...Object.fromEntries(names.map((name) => [name, byRate(name)])) };
  if (perKey) result.per_key = Object.fromEntries(names.map((name) => [name, perKeyOf(measured[name])]));
  return result;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  let chosen = process.argv.includes("--where") ? whereTheTimeGoes : subjects;
  if (process.argv.includes("--minimal"))
    chosen = { running: chosen.running, "minimal program, our page": minimalSession, ...chosen };
  const perKey = process.argv.includes("--per-key");
  console.log(JSON.stringify(await measureKeyLatency(Number(process.argv[2] ?? 3), chosen, { perKey }), null, 2));
}
