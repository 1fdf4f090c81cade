// A stand-in service of a test's own, at the address the page was built for, with a fresh data
// folder; it can be stopped and started again on the same data, and its fault switch set.
import net from "node:net";
import path from "node:path";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import { paths } from "./program.mjs";
import { startProcess, waitFor } from "./process.mjs";

// The page's service address is fixed when the page is built (the stand-in's default unless the
// build set another one; ORVANTA_PAGE_SERVICE_URL then names it here).
export const pageServiceUrl = (process.env.ORVANTA_PAGE_SERVICE_URL ?? "http://127.0.0.1:8765").replace(/\/+$/, "");
export const serviceBinary = path.join(paths.build, "service/orvanta-service");

function portTaken(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

// With `log`, the service prints a line for every answer (`requests()` gives them, oldest first).
export async function startStandInService({ faults = false, log = false, label = "service" } = {}) {
  const url = new URL(pageServiceUrl);
  const port = Number(url.port);
  const data = mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), `${label}-`));
  const args = ["--port", String(port), "--data", data, ...(faults ? ["--faults"] : []), ...(log ? ["--log"] : [])];
  let running = null;
  const outputs = []; // of every start, for the log

  const start = async () => {
    // Another test's service may still be letting the port go.
    await waitFor(async () => !(await portTaken(port)), `port ${port} to be free for the stand-in service`, 60000, 200);
    running = startProcess(serviceBinary, args);
    outputs.push(running.output);
    await waitFor(() => {
      if (running.child.exitCode !== null) throw new Error(`the stand-in service ended: ${running.output.stderr}`);
      return running.output.stdout.includes("listening on");
    }, "the stand-in service to listen");
  };
  const stop = async () => {
    if (!running) return;
    const ending = running;
    running = null;
    ending.child.kill("SIGTERM");
    await ending.exited;
  };

  await start();
  return {
    url: pageServiceUrl,
    data,
    stop,
    start,
    requests: () =>
      outputs.flatMap(({ stdout }) =>
        stdout.split("\n").filter((line) => line !== "" && !line.startsWith("listening on")),
      ),
    // Replaces the whole fault setting (mode, delay_ms, paths, status).
    async setFaults(setting) {
      const response = await fetch(`${pageServiceUrl}/__faults`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(setting),
      });
      if (!response.ok) throw new Error(`the fault switch answered ${response.status}`);
    },
    clearFaults() {
      return this.setFaults({ mode: "none" });
    },
  };
}
