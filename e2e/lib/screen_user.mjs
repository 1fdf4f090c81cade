// A person at the screen of the shipped program: finds what to press by reading the window,
// clicks and types with xdotool, and asks windows to close the way a window manager does.
import { paths } from "./program.mjs";
import { pause, run, waitFor } from "./process.mjs";
import os from "node:os";
import path from "node:path";
import { findPhrase, linesOf, readWindow, windowShot } from "./screen_reader.mjs";
import { windowGeometry, windowsTitled } from "./x11.mjs";

// A person types about eight keys a second; a fast typist about forty.
export const personDelayMs = 125;
export const fastDelayMs = 25;

// Every place where `phrase` shows, top first. With `line`, only where it is the whole line (a
// button's caption, not the same words inside a sentence).
function placesOf(words, phrase, { line = false } = {}) {
  const length = phrase.split(/\s+/).length;
  const lineLength = new Map();
  for (const word of words) lineLength.set(word.line, (lineLength.get(word.line) ?? 0) + 1);
  const places = [];
  for (let from = 0; from < words.length; from++) {
    if (line && lineLength.get(words[from].line) !== length) continue;
    const found = findPhrase(words.slice(from, from + length), phrase);
    if (found) places.push(found);
  }
  return places.sort((a, b) => a.y - b.y);
}

const samePlaces = (a, b) =>
  a.length === b.length && a.every((place, i) => Math.abs(place.x - b[i].x) <= 3 && Math.abs(place.y - b[i].y) <= 3);

export function screenUser(windowId) {
  // What the window showed when a phrase never came, kept beside the desktop's logs.
  const keepScreenOnFailure = async (phrase, wait) => {
    try {
      return await wait();
    } catch (failure) {
      const name = phrase.replace(/[^A-Za-z0-9]+/g, "-");
      const folder = process.env.ORVANTA_E2E_WORK ?? os.tmpdir();
      await windowShot(windowId, path.join(folder, `missing-${name}.png`)).catch(() => {});
      const lines = await user.lines().catch(() => []);
      throw new Error(`${failure.message}; the window read:\n${lines.join("\n")}`, { cause: failure });
    }
  };
  let sweep = { started: false, seen: null };
  // Turns of the wheel so far, and how many there had been when the page was last seen standing still.
  const wheel = { turns: 0, stillAt: 0 };
  const user = {
    windowId,
    read: (enough) => readWindow(windowId, enough),
    async lines() {
      return linesOf(await user.read());
    },
    // The place of `phrase` once the window shows it; `last` picks the lowest of several, `line` only
    // takes it as a line of its own. A phrase outside the window is looked for by scrolling the page
    // with the mouse wheel, down and up.
    async waitForPhrase(phrase, options) {
      return (await user.waitForPhrases([phrase], options))[0];
    },
    // The places of several phrases shown at once (read from one screenshot). After a turn of the
    // wheel the page may still be gliding (and later still on a busy machine): a place counts only
    // once a second read, with no turn between, finds it where the first did.
    // `failIf` is asked before each look: a text it gives ends the wait as a failure.
    async waitForPhrases(phrases, { last = false, line = false, limitMs = 120000, scroll = true, failIf } = {}) {
      const what = phrases.join(" / ");
      let seen = null;
      const shown = (words) => phrases.map((phrase) => placesOf(words, phrase, { line }));
      return keepScreenOnFailure(what, () =>
        waitFor(
          async () => {
            const failure = await failIf?.();
            if (failure) throw new Error(failure);
            const turnsBefore = wheel.turns;
            // The lowest of several may be a caption that only the second reading brings out.
            const enough = (greyWords) => !last && shown(greyWords).every((places) => places.length);
            const words = await user.read(enough);
            const found = shown(words);
            if (found.every((places) => places.length)) {
              const places = found.map((all) => all[last ? all.length - 1 : 0]);
              const still =
                wheel.stillAt === wheel.turns || (seen?.turns === turnsBefore && samePlaces(seen.places, places));
              if (still) {
                wheel.stillAt = wheel.turns;
                return places;
              }
              seen = { places, turns: turnsBefore };
              return null;
            }
            seen = null;
            if (scroll) await user.scrollOnce(linesOf(words).join("\n"));
            return null;
          },
          `"${what}" on the screen`,
          limitMs,
          250,
        ),
      );
    },
    // Looks further: the first time and after the end of the page (the same text as before the
    // last turn), back to the top; otherwise one turn of the wheel down.
    async scrollOnce(seen) {
      const toTop = !sweep.started || seen === sweep.seen;
      sweep = { started: true, seen: toTop ? null : seen };
      const { width, height } = await windowGeometry(windowId);
      const centre = [String(Math.round(width / 2)), String(Math.round(height / 2))];
      const turns = toTop ? ["--repeat", "40", "4"] : ["--repeat", "6", "5"];
      wheel.turns += 1;
      await run("xdotool", ["mousemove", "--window", windowId, ...centre, "click", ...turns]);
    },
    async waitForGone(phrase, limitMs = 60000) {
      await waitFor(async () => placesOf(await user.read(), phrase).length === 0, `"${phrase}" to go`, limitMs, 250);
    },
    async clickAt({ x, y }) {
      await run("xdotool", [
        "mousemove",
        "--window",
        windowId,
        String(Math.round(x)),
        String(Math.round(y)),
        "click",
        "1",
      ]);
    },
    async press(phrase, options) {
      const place = await user.waitForPhrase(phrase, options);
      console.log(`pressing "${phrase}" at ${Math.round(place.centre.x)},${Math.round(place.centre.y)}`);
      await user.clickAt(place.centre);
      return place;
    },
    async focus() {
      await run("xdotool", ["windowfocus", "--sync", windowId]);
    },
    // Types into the focused field, one key every `delayMs`.
    async type(text, delayMs = personDelayMs) {
      await run("xdotool", ["type", "--delay", String(delayMs), text]);
    },
  };
  return user;
}

// The window manager's close request: a WM_DELETE_WINDOW client message.
export async function askToClose(windowId) {
  await run(paths.closeWindow, [windowId]);
}

export async function waitForNewWindow(title, known, limitMs = 30000) {
  return waitFor(
    async () => (await windowsTitled(title)).find((id) => !known.includes(id)),
    `a new window titled "${title}"`,
    limitMs,
    100,
  );
}

export async function waitForWindowGone(id, limitMs = 30000) {
  await waitFor(
    async () => {
      try {
        await run("xwininfo", ["-id", id]);
        return false;
      } catch {
        return true;
      }
    },
    `window ${id} to go`,
    limitMs,
    100,
  );
  await pause(0);
}
