// A program started directly, with the time from its spawn to the first appearance of each of
// `lines` on its standard output: `heard[line]` gives the milliseconds, or fails when the program
// ends before printing it.
import { startProcess } from "../../e2e/lib/process.mjs";

export const msSince = (start, at = process.hrtime.bigint()) => Number(at - start) / 1e6;

export function startTimed(binary, { args = [], env = {}, lines }) {
  const start = process.hrtime.bigint();
  const { child, output, exited } = startProcess(binary, args, env);
  const heard = {};
  for (const line of lines) {
    heard[line] = new Promise((resolve, reject) => {
      const listen = () => {
        if (!output.stdout.includes(line)) return;
        resolve(msSince(start));
        child.stdout.off("data", listen);
      };
      child.stdout.on("data", listen);
      exited.then(({ code, signal }) => reject(new Error(`${binary} ended (${code ?? signal}) before "${line}"`)));
    });
    heard[line].catch(() => {}); // a line nobody waits for is no failure
  }
  const stop = () => {
    child.kill("SIGTERM");
    return exited;
  };
  return { start, heard, stop, kill: () => child.kill("SIGKILL") };
}
