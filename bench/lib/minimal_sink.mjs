// The minimal WebKitGTK scheme handler that only reads a posted body: the times its own page
// measured for `rounds` posts of `megabytes` and their median, and the handler's peak memory growth
// over them.
import path from "node:path";
import { spawn } from "node:child_process";
import { paths } from "../../e2e/lib/program.mjs";

export function minimalSink(megabytes, rounds) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(paths.build, "bench/minimal-body-sink"), [String(megabytes), String(rounds)], {
      stdio: ["ignore", "pipe", "ignore"],
    });
    let seen = "";
    child.stdout.on("data", (chunk) => (seen += chunk));
    child.once("exit", (code) => {
      const found = /median ([\d.]+)/.exec(seen);
      const growth = /growth ([\d.-]+) MB/.exec(seen);
      const times = /times ([\d.,]+)/.exec(seen);
      if (found)
        resolve({
          ms: Number(found[1]),
          times: times ? times[1].split(",").map(Number) : [Number(found[1])],
          growthMb: growth ? Number(growth[1]) : NaN,
        });
      else reject(new Error(`minimal-body-sink ended (${code}) without a figure`));
    });
  });
}
