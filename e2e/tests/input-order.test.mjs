// Keys and clicks made on the X server reach the page in the order they were made, even while the
// page's main thread is slow with one kind of event: the web view queues key events and mouse
// events apart, so a busy page used to let a click overtake keys typed before it (or keys overtake
// the click). xdotool drives the input; WebDriver only sets the page up and reads the fields.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "../lib/program.mjs";
import { pause, run, waitFor } from "../lib/process.mjs";
import { waitForWindow } from "../lib/x11.mjs";

const fields = { email: ".left-panel input[type=email]", password: ".left-panel input[type=password]" };

let program;
let session;
let window;
let places;

before(async () => {
  program = await startProgram();
  session = program.session;
  await waitFor(() => session.execute(`return !!document.querySelector(arguments[0]);`, fields.email), "the form");
  window = await waitForWindow("Orvanta");
  await run("xdotool", ["windowfocus", "--sync", window]);
  places = await session.execute(
    `const [email, password] = [...arguments].map((selector) => document.querySelector(selector));
     email.scrollIntoView({ block: "center" });
     const centre = (field) => {
       const box = field.getBoundingClientRect();
       return [String(Math.round(box.left + box.width / 2)), String(Math.round(box.top + box.height / 2))];
     };
     return { email: centre(email), password: centre(password) };`,
    fields.email,
    fields.password,
  );
});
after(() => program?.stop());

// Empties both fields the way the page's own input handling sees it.
const emptyFields = () =>
  session.execute(
    `const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
     for (const selector of arguments) {
       const field = document.querySelector(selector);
       setValue.call(field, "");
       field.dispatchEvent(new Event("input", { bubbles: true }));
     }`,
    fields.email,
    fields.password,
  );

const values = () =>
  session.execute(
    `return { email: document.querySelector(arguments[0]).value, password: document.querySelector(arguments[1]).value };`,
    fields.email,
    fields.password,
  );

// Each listed event keeps the page's main thread busy for `ms` in a listener of the page's own.
const slowDown = (types, ms) =>
  session.execute(
    `const [types, ms] = arguments;
     const busy = () => { const until = performance.now() + ms; while (performance.now() < until); };
     window.slowDowns = types.map((type) => { window.addEventListener(type, busy, true); return [type, busy]; });`,
    types,
    ms,
  );
const speedUp = () =>
  session.execute(`for (const [type, busy] of window.slowDowns ?? []) window.removeEventListener(type, busy, true);
    window.slowDowns = [];`);

const clickAt = (place) => ["mousemove", "--window", window, ...place, "click", "1"];
const typeFast = (text) => ["type", "--delay", "25", text]; // 40 keys a second

const email = "fast.typist@example.com";
const password = "secret-pass";

// Each gesture is a list of xdotool commands run one right after the other ("type" takes the rest
// of its command as text, so a click after keys is a command of its own).
const cases = [
  {
    name: "keys typed at 40 a second, then a click on the next field at once, while each key is slow",
    start: "email",
    slow: [["keydown"], 40],
    gesture: () => [typeFast(email), clickAt(places.password)],
    expected: { email, password: "" },
  },
  {
    name: "a click on the next field, then keys at once, while the pointer's events are slow",
    start: "email",
    slow: [["mousemove", "mousedown"], 150],
    gesture: () => [[...clickAt(places.password), ...typeFast(password)]],
    expected: { email: "", password },
  },
  {
    name: "keys, a click, keys, all at once, while each key is slow",
    start: "email",
    slow: [["keydown"], 40],
    gesture: () => [typeFast(email), [...clickAt(places.password), ...typeFast(password)]],
    expected: { email, password },
  },
];

for (const { name, start, slow, gesture, expected } of cases) {
  test(name, async () => {
    await emptyFields();
    await run("xdotool", clickAt(places[start]));
    await pause(300);
    await slowDown(...slow);
    try {
      for (const command of gesture()) await run("xdotool", command);
      const typed = expected.email.length + expected.password.length;
      await waitFor(
        async () => {
          const now = await values();
          return now.email.length + now.password.length >= typed;
        },
        "every key to reach the page",
        20000,
        100,
      ).catch(() => {});
      await pause(500);
      assert.deepEqual(await values(), expected);
    } finally {
      await speedUp();
    }
  });
}
