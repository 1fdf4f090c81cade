// Small process and waiting helpers for the end-to-end tests.
import { spawn, execFile } from "node:child_process";
import net from "node:net";
import { promisify } from "node:util";

export const run = promisify(execFile);

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it returns a truthy value; fails after `limitMs` naming what it waited for.
export async function waitFor(check, what, limitMs = 30000, everyMs = 50) {
  const until = Date.now() + limitMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await pause(everyMs);
  }
}

// Starts a program directly (not through WebDriver) and keeps what it writes.
export function startProcess(binary, args = [], env = {}) {
  const child = spawn(binary, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  const output = { stdout: "", stderr: "" };
  child.stdout.on("data", (chunk) => (output.stdout += chunk));
  child.stderr.on("data", (chunk) => (output.stderr += chunk));
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal, ...output })));
  return { child, output, exited };
}
