// send_keys.py says when each key went out. Its display connection here answers late (a relay that
// holds everything the server sends for a while, as a busy machine holds a process that waits for
// the answer): the time it gives must still be the key's, as the X server stamped it (xev shows the
// stamps), not the time the answer came back.
// Run on its own desktop: bash e2e/lib/with-desktop.sh node --test bench/lib/send_keys.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { rmSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { pause, run, waitFor } from "../../e2e/lib/process.mjs";
import { waitForWindow } from "../../e2e/lib/x11.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const answerDelayMs = 300;
// Far under the delay, far over what passing a request on takes.
const slackMs = 50;

// A display whose server answers `delayMs` late: requests pass at once, every byte back waits.
async function slowDisplay(display, delayMs) {
  const number = Number(/^:(\d+)/.exec(display)[1]);
  const relayNumber = number + 100;
  const socket = `/tmp/.X11-unix/X${relayNumber}`;
  rmSync(socket, { force: true });
  const server = net.createServer((client) => {
    const upstream = net.connect(`/tmp/.X11-unix/X${number}`);
    client.on("data", (bytes) => upstream.write(bytes));
    upstream.on("data", (bytes) => setTimeout(() => client.write(bytes), delayMs));
    client.on("close", () => upstream.destroy());
    upstream.on("close", () => setTimeout(() => client.destroy(), delayMs));
    client.on("error", () => upstream.destroy());
    upstream.on("error", () => client.destroy());
  });
  await new Promise((resolve) => server.listen(socket, resolve));
  return { display: `:${relayNumber}`, close: () => new Promise((resolve) => server.close(resolve)) };
}

// The X server's time (milliseconds, the monotonic clock) of each key press xev saw, in order.
const pressTimes = (xevOutput) =>
  [...xevOutput.matchAll(/^KeyPress event,.*\n.*time (\d+),/gm)].map(([, time]) => Number(time));

test("each key's time is when the server took it, however late the server's answer comes back", async () => {
  const xev = spawn("xev", ["-event", "keyboard"], { stdio: ["ignore", "pipe", "ignore"] });
  let seen = "";
  xev.stdout.on("data", (chunk) => (seen += chunk));
  const relay = await slowDisplay(process.env.DISPLAY, answerDelayMs);
  try {
    const window = await waitForWindow("Event Tester");
    await run("xdotool", ["windowfocus", "--sync", window]);
    const text = "keys";
    const { stdout } = await run("/usr/bin/python3", [path.join(here, "send_keys.py"), text, "20"], {
      env: { ...process.env, DISPLAY: relay.display },
    });
    // From the epoch clock the script uses to the monotonic clock of the server's stamps.
    const epochLessMonotonic = performance.timeOrigin + performance.now() - Number(process.hrtime.bigint()) / 1e6;
    const sent = JSON.parse(stdout).map((at) => at - epochLessMonotonic);
    const stamped = await waitFor(() => {
      const times = pressTimes(seen);
      return times.length >= text.length && times;
    }, "xev's key presses");
    await pause(100);
    assert.equal(pressTimes(seen).length, text.length);
    const apart = sent.map((at, key) => Math.round(stamped[key] - at));
    assert.ok(
      apart.every((ms) => Math.abs(ms) < slackMs),
      `server's stamp less the script's time, per key: ${apart.join(", ")} ms`,
    );
  } finally {
    xev.kill();
    await relay.close();
  }
});
