// A thin W3C WebDriver client over fetch, for WebKitWebDriver driving the program.
import { spawn } from "node:child_process";
import { freePort, waitFor } from "./process.mjs";

export class WebDriverError extends Error {
  constructor(status, value) {
    super(`${value?.error ?? status}: ${value?.message ?? JSON.stringify(value)}`);
    this.status = status;
    this.value = value;
  }
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const payload = await response.json().catch(() => ({}));
  if (!response.ok) throw new WebDriverError(response.status, payload.value);
  return payload.value;
}

// Starts WebKitWebDriver on a free port; resolves once it answers /status. The program it starts
// inherits its environment, with `env` laid over it.
export async function startDriver({ env = {} } = {}) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, ...env },
  });
  let log = "";
  driver.stderr.on("data", (chunk) => (log += chunk));
  const base = `http://127.0.0.1:${port}`;
  await waitFor(async () => {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${log}`);
    return request(base, "GET", "/status").then(
      (v) => v.ready,
      () => false,
    );
  }, "WebKitWebDriver to listen");
  return {
    base,
    log: () => log,
    stop: () =>
      new Promise((resolve) => {
        if (driver.exitCode !== null) return resolve();
        driver.once("exit", resolve);
        driver.kill("SIGTERM");
      }),
  };
}

// The key values of WebDriver's actions for the keys that type no character.
export const keys = { tab: "\uE004", enter: "\uE007", shift: "\uE008", space: " " };

export class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async create(base, binary, args = []) {
    const value = await request(base, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
    });
    return new Session(base, value.sessionId);
  }

  call(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  url() {
    return this.call("GET", "/url");
  }
  title() {
    return this.call("GET", "/title");
  }
  navigate(url) {
    return this.call("POST", "/url", { url });
  }
  windowHandles() {
    return this.call("GET", "/window/handles");
  }
  windowHandle() {
    return this.call("GET", "/window");
  }
  switchToWindow(handle) {
    return this.call("POST", "/window", { handle });
  }
  newWindow() {
    return this.call("POST", "/window/new", { type: "window" });
  }
  closeWindow() {
    return this.call("DELETE", "/window");
  }
  end() {
    return this.call("DELETE", "");
  }

  // Runs `source` as a function body in the page; `return` gives the value.
  execute(source, ...args) {
    return this.call("POST", "/execute/sync", { script: source, args });
  }

  // Runs an async function body; the value of its promise comes back.
  executeAsync(source, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${source} })(...Array.from(arguments).slice(0, -1))
        .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error && error.stack || error) }));`;
    return this.call("POST", "/execute/async", { script, args }).then((outcome) => {
      if (!outcome.ok) throw new Error(`page script failed: ${outcome.error}`);
      return outcome.value;
    });
  }

  // Presses the keys in turn through WebDriver's actions, as a keyboard does: each one down, then up.
  // An array is held together as a chord ([keys.shift, keys.tab] is Shift+Tab).
  async press(...presses) {
    const actions = [];
    for (const press of presses) {
      const chord = Array.isArray(press) ? press : [press];
      for (const key of chord) actions.push({ type: "keyDown", value: key });
      for (const key of [...chord].reverse()) actions.push({ type: "keyUp", value: key });
    }
    await this.call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    await this.call("DELETE", "/actions");
  }

  async setScriptTimeout(ms) {
    return this.call("POST", "/timeouts", { script: ms });
  }
}
