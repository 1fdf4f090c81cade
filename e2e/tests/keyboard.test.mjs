// In the real window, by keyboard alone: Tab, Enter and Space sign in through the form and go
// through the credits dialog, whose focus stays inside it and comes back to "Buy credits".
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { have, startProgram } from "../lib/program.mjs";
import { waitFor } from "../lib/process.mjs";
import { screenOf } from "../lib/orvanta_page.mjs";
import { accountWithCredits } from "../lib/stand_in_account.mjs";
import { serviceBinary, startStandInService } from "../lib/stand_in_service.mjs";
import { keys } from "../lib/webdriver.mjs";

const skip = have(serviceBinary) ? false : "the stand-in service is not built";

let service;
let program;
let session;
let screen;

before(async () => {
  if (skip) return;
  service = await startStandInService({ label: "keyboard-service" });
  program = await startProgram();
  session = program.session;
  screen = screenOf(session);
  await waitFor(() => session.execute(`return document.querySelector(".app-shell") !== null`), "the screen");
});
after(async () => {
  await program?.stop();
  await service?.stop();
});

// Where the focus is: the focused element's tag, type, caption or text, and whether it lies in a dialog.
const focused = () =>
  session.execute(`const element = document.activeElement;
    const dialog = element?.closest("[role=dialog]");
    return {
      tag: element?.tagName.toLowerCase(),
      type: element?.getAttribute("type") ?? null,
      text: element?.textContent.trim() ?? "",
      inDialog: dialog ? dialog.getAttribute("aria-labelledby") === element.id || dialog.contains(element) : false,
    };`);

// Presses Tab until the focus is on what `wanted` accepts; the screen holds fewer than 40 stops.
async function tabTo(wanted, what) {
  for (let stop = 0; stop < 40; stop++) {
    await session.press(keys.tab);
    if (wanted(await focused())) return;
  }
  assert.fail(`Tab never reached ${what}`);
}

const isButton = (caption) => (at) => at.tag === "button" && at.text === caption;

test("sign-in and the credits dialog by keyboard alone", { skip }, async () => {
  const account = await accountWithCredits("keyboard", { base: service.url });

  await tabTo((at) => at.tag === "input" && at.type === "email", "the e-mail field");
  await session.press(...account.email);
  await session.press(keys.tab);
  assert.deepEqual(await focused(), { tag: "input", type: "password", text: "", inDialog: false });
  await session.press(...account.password);
  await session.press(keys.tab);
  assert.equal((await focused()).type, "checkbox", "Remember me");
  await session.press(keys.tab);
  assert.ok(isButton("Sign in")(await focused()), "the submit button");
  await session.press(keys.enter);
  await screen.waitForStatus((text) => text === `Connected as ${account.email}`, "the signed-in status");

  await tabTo(isButton("Buy credits"), '"Buy credits"');
  await session.press(keys.space);
  await waitFor(async () => (await focused()).inDialog, "the focus in the credits dialog");
  const dialog = await session.execute(`const box = document.querySelector("[role=dialog]");
    return { modal: box.getAttribute("aria-modal"), name: document.getElementById(box.getAttribute("aria-labelledby")).textContent,
             focusedTitle: document.activeElement.id === box.getAttribute("aria-labelledby"),
             behindInert: document.querySelector("main").hasAttribute("inert") };`);
  assert.deepEqual(dialog, { modal: "true", name: "Credits required", focusedTitle: true, behindInert: true });

  const inOrder = [
    "30 credits \u2014 5\u20ac",
    "\u2b50 100 credits \u2014 15\u20ac",
    "300 credits \u2014 40\u20ac",
    "Close",
  ];
  for (const caption of [...inOrder, inOrder[0]]) {
    await session.press(keys.tab);
    const at = await focused();
    assert.ok(isButton(caption)(at) && at.inDialog, `Tab to "${caption}", found ${JSON.stringify(at)}`);
  }
  await session.press([keys.shift, keys.tab]);
  assert.ok(isButton("Close")(await focused()), "Shift+Tab wraps back to Close");

  await session.press(keys.space);
  await waitFor(async () => (await screen.dialogTitle()) === null, "the dialog closed");
  const back = await focused();
  assert.ok(
    isButton("Buy credits")(back) && !back.inDialog,
    `the focus is back on "Buy credits": ${JSON.stringify(back)}`,
  );
});
