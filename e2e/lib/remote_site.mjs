// A local http server standing in for a remote site. Its page probes what it can reach of the
// program (the bridge, the bridge's address, windows, permissions) and posts what it found back.
import http from "node:http";

const probePage = `<!doctype html>
<html><head><meta charset="utf-8"><title>Remote Site</title></head><body><p>remote</p><script>
const bridgeAddress = "app://localhost/__hearth__/ipc";
const within = (ms, promise) => Promise.race([promise, new Promise((r) => setTimeout(() => r("no answer"), ms))]);
async function craft(headers) {
  try {
    const response = await fetch(bridgeAddress, { method: "POST", headers, body: "{}" });
    return "status " + response.status;
  } catch (e) { return "failed"; }
}
async function probe() {
  const report = {
    bridge: typeof window.__HEARTH__,
    hearthGlobals: Object.getOwnPropertyNames(window).filter((k) => /hearth/i.test(k)),
    withoutKey: await craft({ "Content-Type": "application/json", "hearth-command": "e2e_mark" }),
    guessedKey: await craft({ "Content-Type": "application/json", "hearth-command": "e2e_mark",
                              "hearth-invoke-key": "00000000000000000000000000000000" }),
    simple: await craft({ "Content-Type": "text/plain" }),
    opened: (() => { try { return window.open("about:blank") !== null; } catch { return false; } })(),
    geolocation: await within(3000, new Promise((r) => navigator.geolocation
      ? navigator.geolocation.getCurrentPosition(() => r("granted"), () => r("denied")) : r("absent"))),
    notifications: typeof Notification === "undefined" ? "absent"
      : await within(3000, Notification.requestPermission()),
  };
  await fetch("/report", { method: "POST", body: JSON.stringify(report) });
}
probe();
</script></body></html>`;

export async function startRemoteSite() {
  const reports = [];
  const waiting = [];
  const server = http.createServer((request, response) => {
    if (request.method === "POST" && request.url === "/report") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        const report = JSON.parse(body);
        reports.push(report);
        waiting.splice(0).forEach((resolve) => resolve(report));
        response.end("ok");
      });
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end(probePage);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    nextReport: () => new Promise((resolve) => waiting.push(resolve)),
    reports,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
