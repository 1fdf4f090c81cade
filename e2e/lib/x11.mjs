// Windows seen from outside the program: found by title with xdotool, measured with xwininfo.
import { run, waitFor } from "./process.mjs";

const escape = (title) => title.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// Ids of the visible windows whose title is exactly `title`.
export async function windowsTitled(title) {
  try {
    const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--name", `^${escape(title)}$`]);
    return stdout.split("\n").filter(Boolean);
  } catch {
    return [];  // xdotool exits 1 when nothing matches
  }
}

export async function waitForWindow(title, limitMs = 30000) {
  const [id] = await waitFor(async () => {
    const found = await windowsTitled(title);
    return found.length ? found : null;
  }, `a window titled "${title}"`, limitMs);
  return id;
}

// { x, y, width, height } of a window, from xwininfo.
export async function windowGeometry(id) {
  const { stdout } = await run("xwininfo", ["-id", id]);
  const read = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(stdout)[1]);
  return { x: read("Absolute upper-left X"), y: read("Absolute upper-left Y"), width: read("Width"), height: read("Height") };
}
