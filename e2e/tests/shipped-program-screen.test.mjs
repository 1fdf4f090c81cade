// The shipped program driven only through the screen, as a new user would: no WebDriver, no test
// commands. Keys and clicks go in with xdotool, windows are closed with the window manager's close
// request, and what the program shows is read back from screenshots.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import os from "node:os";
import path from "node:path";
import { have, paths } from "../lib/program.mjs";
import { pause, run, startProcess, waitFor } from "../lib/process.mjs";
import { freshProfile } from "../lib/profile.mjs";
import { regionPixels, windowShot } from "../lib/screen_reader.mjs";
import { askToClose, fastDelayMs, personDelayMs, screenUser, waitForWindowGone } from "../lib/screen_user.mjs";
import { signInOverHttp } from "../lib/stand_in_account.mjs";
import { serviceBinary, startStandInService } from "../lib/stand_in_service.mjs";
import { waitForWindow, windowsTitled } from "../lib/x11.mjs";

const built = have(serviceBinary) && have(paths.program) && have(paths.closeWindow);
const skip = !built ? "not built" : !have("/usr/bin/tesseract") ? "tesseract is missing" : false;
const person = { email: "pat.person@example.com", password: "portrait-pass" };
const fastTypist = { email: "fast.typist@example.com", password: "quick-fingers" };

let service;
let program;
let main;
let user;

// A picture of the whole screen, kept beside the desktop's logs for a step that failed.
const keepPictureOfScreen = (name) =>
  windowShot("root", path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), `${name}-${Date.now()}.png`)).catch(
    () => {},
  );

// Starts the shipped program and waits for its main window.
async function startShipped() {
  // A start left by a step that failed goes first, so that its window is not taken for the new one.
  if (program?.child.exitCode === null) {
    program.child.kill("SIGTERM");
    await program.exited;
  }
  program = startProcess(paths.program, [], freshProfile("screen").env);
  main = await waitForWindow("Orvanta", 60000).catch(async (failure) => {
    // What the screen and the program showed, for the window that never came.
    await keepPictureOfScreen("no-main-window");
    const state = program.child.exitCode === null ? "still running" : `ended with status ${program.child.exitCode}`;
    throw new Error(`${failure.message}: the program is ${state}; standard error: ${program.output.stderr}`);
  });
  // There is no window manager to maximise it: the person makes the window as large as the screen.
  await run("xdotool", ["windowsize", "--sync", main, "100%", "100%"]);
  user = screenUser(main);
}

// Asks the main window to close and checks that the program ended cleanly.
async function closeAndExpectCleanEnd() {
  await askToClose(main);
  const ended = await program.exited;
  assert.equal(ended.code, 0, `exit status (signal ${ended.signal})`);
  const stderr = ended.stderr
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("dbus-daemon["))
    .join("\n");
  assert.equal(stderr, "", "nothing on standard error");
}

before(async () => {
  if (skip) return;
  service = await startStandInService({ label: "screen-service", log: true });
  await startShipped();
});
after(async () => {
  if (program?.child.exitCode === null) program.child.kill("SIGTERM");
  await service?.stop();
});

// Where to click in the form's fields: just below their captions, both read from one screenshot.
async function fieldsUnder(captions) {
  const labels = await user.waitForPhrases(captions);
  return labels.map((label) => ({ x: label.x + 100, y: label.y + label.height + 30 }));
}

// Clicks into a field and empties it (End, then Backspace), so that the keys typed next are all it
// holds. A person looks for the caret before typing (`settleMs`); a fast typist does not.
async function clickIntoField(place, settleMs) {
  await user.clickAt(place);
  await pause(settleMs);
  await run("xdotool", ["key", "End"]);
  await run("xdotool", ["key", "--repeat", "30", "--delay", "10", "BackSpace"]);
}

// Registers through the form: the e-mail typed at `delayMs` a key, then at once a click on the
// password field, the password, and "Create account".
async function register({ email, password }, delayMs = personDelayMs) {
  const settleMs = delayMs === personDelayMs ? 600 : 0;
  await user.press("Register");
  await user.focus();
  const [emailField, passwordField] = await fieldsUnder(["Email", "Password"]);
  await clickIntoField(emailField, settleMs);
  await user.type(email, delayMs);
  await clickIntoField(passwordField, settleMs);
  await user.type(password, delayMs);
  const since = service.requests().length;
  await user.press("Create account");
  await user.waitForPhrase("Purchase required", { failIf: () => messageBoxSays(since) });
}

// Messages boxes are top-level windows titled like the main window.
const messageBoxes = async () => (await windowsTitled("Orvanta")).filter((id) => id !== main);

// What a message box that has opened says, and what the service answered from its log line `since`
// on, or null. A picture of the screen is kept beside the desktop's logs.
async function messageBoxSays(since) {
  const [box] = await messageBoxes();
  if (!box) return null;
  await keepPictureOfScreen("message-box");
  const said = (await screenUser(box).lines()).join(" ");
  const answered = service.requests().slice(since).join("; ") || "nothing";
  return `a message box said: ${said}; the service answered meanwhile: ${answered}`;
}

test("a new user registers, typing at a person's speed", { skip }, async () => {
  await user.waitForPhrase("Sign in");
  await register(person);
  assert.ok(
    (await user.lines()).some((line) => line.includes(person.email)),
    "the account card shows the e-mail",
  );
  await signInOverHttp(person, { base: service.url });
});

test("the credits dialog shows its packs, the star drawn in colour", { skip }, async () => {
  await user.press("Buy credits");
  await user.waitForPhrase("Credits required");
  const pack = await user.waitForPhrase("100 credits", { last: true });
  // The star stands just left of the caption, inside the same button.
  const star = {
    x: pack.x - 2.2 * pack.height,
    y: pack.y - pack.height / 2,
    width: 2 * pack.height,
    height: 2 * pack.height,
  };
  const yellow = (await regionPixels(main, star)).filter(([r, g, b]) => r > 200 && g > 140 && b < 100);
  assert.ok(yellow.length > 10, `the star is drawn in colour (${yellow.length} yellow pixels)`);
});

test("a pack bought in the checkout window reaches the account", { skip }, async () => {
  const known = await windowsTitled("Secure checkout");
  const since = service.requests().length;
  await user.press("30 credits", { last: true });
  // A message box in place of the checkout window says why it did not open.
  const checkout = await waitFor(async () => {
    const box = await messageBoxSays(since);
    if (box) assert.fail(box);
    return (await windowsTitled("Secure checkout")).find((id) => !known.includes(id));
  }, "the checkout window");
  const page = screenUser(checkout);
  await page.press("Pay");
  await page.waitForPhrase("Payment received.");
  await askToClose(checkout);
  await waitForWindowGone(checkout);
  await user.waitForPhrase("Credits updated: 30");
  assert.deepEqual(await messageBoxes(), [], "no message box was shown");
});

test("the main window closes while a message box is open, and the program ends cleanly", { skip }, async () => {
  await user.press("Logout");
  await user.waitForPhrase("Disconnected.");
  // The e-mail field keeps its text and the password field is empty: signing in asks for both.
  // The button, not the same words at the start of the panel's line "Sign in before launching ...".
  await user.press("Sign in", { line: true });
  const [box] = await waitFor(async () => {
    const boxes = await messageBoxes();
    return boxes.length ? boxes : null;
  }, "the message box");
  await screenUser(box).waitForPhrase("Enter email and password.");
  await closeAndExpectCleanEnd();
});

test(
  "typing at forty keys a second, then clicking the next field at once, keeps every key in its field",
  { skip },
  async () => {
    await startShipped();
    try {
      await register(fastTypist, fastDelayMs);
      assert.deepEqual(await messageBoxes(), [], "the service took the e-mail address");
      await signInOverHttp(fastTypist, { base: service.url });
    } finally {
      for (const box of await messageBoxes()) await askToClose(box);
      await closeAndExpectCleanEnd();
    }
  },
);
