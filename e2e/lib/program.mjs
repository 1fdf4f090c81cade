// Where the built program is, and how a test starts it through WebDriver.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { existsSync } from "node:fs";
import { startDriver, Session } from "./webdriver.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const build = process.env.ORVANTA_BUILD_DIR ?? path.join(root, "build");

export const paths = {
  root,
  build,
  program: path.join(build, "src/orvanta"), // the shipped program
  testProgram: path.join(build, "src/orvanta-e2e"), // the test variant (automation, test commands)
  closeWindow: path.join(build, "e2e/native/e2e-close-window"),
};

export const have = (file) => existsSync(file);

// Starts the test variant under WebKitWebDriver; the session's window is the main window.
// `env` is laid over the environment (a fresh profile's folders, for one).
export async function startProgram({ binary = paths.testProgram, args = [], env = {} } = {}) {
  const driver = await startDriver({ env });
  let session;
  try {
    session = await Session.create(driver.base, binary, args);
    await session.setScriptTimeout(120000);
  } catch (failure) {
    await driver.stop();
    throw failure;
  }
  return {
    session,
    driver,
    invoke: (command, payload, options) => invoke(session, command, payload, options),
    invokeWithBytes: (command, bytes, options) => invokeWithBytes(session, command, bytes, options),
    async stop() {
      await session.end().catch(() => {});
      await driver.stop();
    },
  };
}

// window.__HEARTH__.invoke in the current page: { resolved } or { rejected } with the value.
export function invoke(session, command, payload, options) {
  return session.executeAsync(
    `const [command, payload, options] = args;
     try { return { resolved: await window.__HEARTH__.invoke(command, payload, options) }; }
     catch (e) { return { rejected: e instanceof Error ? { message: e.message } : e }; }`,
    command,
    payload ?? {},
    options ?? {},
  );
}

// The same with a byte body made in the page: `length` bytes, byte i = (i * 31 + 7) & 255, the
// pattern that patternBytes() makes on this side.
export function invokeWithBytes(session, command, { length }, options) {
  return session.executeAsync(
    `const [command, length, options] = args;
     const body = new Uint8Array(length);
     for (let i = 0; i < length; i++) body[i] = (i * 31 + 7) & 255;
     try { return { resolved: await window.__HEARTH__.invoke(command, body, options) }; }
     catch (e) { return { rejected: e instanceof Error ? { message: e.message } : e }; }`,
    command,
    length,
    options ?? {},
  );
}

export function patternBytes(length) {
  const body = new Uint8Array(length);
  for (let i = 0; i < length; i++) body[i] = (i * 31 + 7) & 255;
  return body;
}
