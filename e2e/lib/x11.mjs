// Windows seen from outside the program: found by title with xdotool, measured with xwininfo.
import { run, waitFor } from "./process.mjs";

const escape = (title) => title.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Ids of the visible windows whose title is exactly `title`.
export async function windowsTitled(title) {
  try {
    const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--name", `^${escape(title)}$`]);
    return stdout.split("\n").filter(Boolean);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
}

export async function waitForWindow(title, limitMs = 30000) {
  const [id] = await waitFor(
    async () => {
      const found = await windowsTitled(title);
      return found.length ? found : null;
    },
    `a window titled "${title}"`,
    limitMs,
  );
  return id;
}

// { x, y, width, height } of a window, from xwininfo.
export async function windowGeometry(id) {
  const { stdout } = await run("xwininfo", ["-id", id]);
  const read = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(stdout)[1]);
  return {
    x: read("Absolute upper-left X"),
    y: read("Absolute upper-left Y"),
    width: read("Width"),
    height: read("Height"),
  };
}

// { width, height } of the display's root window.
export async function screenSize() {
  const { stdout } = await run("xwininfo", ["-root"]);
  const read = (label) => Number(new RegExp(`${label}:\\s+(\\d+)`).exec(stdout)[1]);
  return { width: read("Width"), height: read("Height") };
}

// The size limits a window hands the window manager (WM_NORMAL_HINTS), each { width, height } or
// null. A window that cannot be resized pins its minimum and its maximum to one size.
export async function sizeHints(id) {
  const { stdout } = await run("xwininfo", ["-id", id, "-size"]);
  const read = (label) => {
    const found = new RegExp(`Program supplied ${label} size: (\\d+) by (\\d+)`).exec(stdout);
    return found ? { width: Number(found[1]), height: Number(found[2]) } : null;
  };
  return { minimum: read("minimum"), maximum: read("maximum") };
}

export const canBeResized = ({ minimum, maximum }) =>
  !maximum || !minimum || maximum.width > minimum.width || maximum.height > minimum.height;
