// The program's processes (the native one and the web view's, its descendants) and their peak memory.
import { readdir, readFile, readlink, realpath, writeFile } from "node:fs/promises";

async function statusOf(pid) {
  try {
    const text = await readFile(`/proc/${pid}/status`, "utf8");
    const field = (name) => new RegExp(`^${name}:\\s+(.*)$`, "m").exec(text)?.[1];
    const kb = (name) => parseInt(field(name) ?? "0", 10);
    return {
      pid: Number(pid),
      name: field("Name"),
      ppid: Number(field("PPid")),
      peakKb: kb("VmHWM"),
      rssKb: kb("VmRSS"),
    };
  } catch {
    return null;
  }
}

// Whether a process was started on this desktop: another desktop may run the same program meanwhile.
async function onThisDesktop(pid) {
  const mark = process.env.ORVANTA_E2E_SESSION;
  if (!mark) return true;
  const environ = await readFile(`/proc/${pid}/environ`, "latin1").catch(() => "");
  return environ.split("\0").includes(`ORVANTA_E2E_SESSION=${mark}`);
}

export async function programProcesses(binary) {
  const target = await realpath(binary);
  const all = (await Promise.all((await readdir("/proc")).filter((d) => /^\d+$/.test(d)).map(statusOf))).filter(
    Boolean,
  );
  const roots = [];
  for (const process of all) {
    const exe = await readlink(`/proc/${process.pid}/exe`).catch(() => "");
    if (exe === target && (await onThisDesktop(process.pid))) roots.push(process);
  }
  const found = [...roots];
  for (let i = 0; i < found.length; i++) found.push(...all.filter((p) => p.ppid === found[i].pid));
  // The sandbox's helpers (bwrap, the D-Bus proxy) are left out: they hold no page or export data.
  return found.filter((p) => roots.includes(p) || p.name.startsWith("WebKit"));
}

// Starts the peak-memory counters of the processes again from their present size.
export async function resetPeaks(processes) {
  for (const { pid } of processes) await writeFile(`/proc/${pid}/clear_refs`, "5").catch(() => {});
  const now = await Promise.all(processes.map(({ pid }) => statusOf(pid)));
  return now.filter(Boolean);
}

const mb = (kb) => Math.round(kb / 102.4) / 10;

// Peak resident memory since the reset, beside the resident memory at the reset.
export async function peaks(processes) {
  const now = await Promise.all(processes.map(({ pid }) => statusOf(pid)));
  return now.filter(Boolean).map(({ pid, name, peakKb }) => {
    const before = processes.find((p) => p.pid === pid);
    return { name, rss_before_mb: mb(before.rssKb), peak_mb: mb(peakKb) };
  });
}

// Resident (RSS) and proportional (PSS) memory of each process now, from smaps_rollup, in MB.
export async function residentMemory(processes) {
  const measured = await Promise.all(
    processes.map(async ({ pid, name }) => {
      try {
        const text = await readFile(`/proc/${pid}/smaps_rollup`, "utf8");
        const kb = (field) => parseInt(new RegExp(`^${field}:\\s+(\\d+)`, "m").exec(text)?.[1] ?? "0", 10);
        return { pid, name, rss_mb: mb(kb("Rss")), pss_mb: mb(kb("Pss")) };
      } catch {
        return null;
      }
    }),
  );
  return measured.filter(Boolean);
}

// CPU time used so far by the processes (user and system), in seconds; a process gone counts 0.
export async function cpuSeconds(processes) {
  const ticksPerSecond = 100; // USER_HZ on Linux
  const times = await Promise.all(
    processes.map(async ({ pid }) => {
      try {
        const text = await readFile(`/proc/${pid}/stat`, "utf8");
        const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
        return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond; // utime, stime
      } catch {
        return 0;
      }
    }),
  );
  return times.reduce((sum, value) => sum + value, 0);
}
