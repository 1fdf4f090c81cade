// In the real program: a photo chosen through the page's file input is cropped and previewed; a credit
// pack bought in the checkout window shows its new balance on the main page within the poll.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startProgram, paths } from "../lib/program.mjs";
import { run, startProcess, waitFor, pause } from "../lib/process.mjs";
import { waitForWindow, windowGeometry } from "../lib/x11.mjs";

// The page is built against the stand-in's default address unless ORVANTA_SERVICE_URL was set at build time.
const pageServiceUrl = "http://127.0.0.1:8765";
const serviceBinary = path.join(paths.build, "service/orvanta-service");
const elementKey = "element-6066-11e4-a52e-4f735466cecf";
const email = `photo-credits-${Date.now()}@example.com`;

let program;
let session;
let service;
let work;
let mainWindow;

// The stand-in answers GET /me without a token with 401 and a JSON detail.
async function standInAnswers() {
  try {
    const response = await fetch(`${pageServiceUrl}/me`);
    const body = await response.json();
    return response.status === 401 && typeof body.detail === "string";
  } catch {
    return false;
  }
}

async function ensureService() {
  if (await standInAnswers()) return null;
  const data = path.join(work, "service");
  const started = startProcess(serviceBinary, ["--port", "8765", "--data", data]);
  await waitFor(standInAnswers, "the stand-in service on port 8765");
  return started;
}

const findElement = async (using, value) => (await session.call("POST", "/element", { using, value }))[elementKey];
const byCss = (css) => findElement("css selector", css);
const buttonCaptioned = (caption) => findElement("xpath", `//button[normalize-space(.)='${caption}']`);
const click = async (element) => session.call("POST", `/element/${element}/click`, {});
const typeInto = async (element, text) => session.call("POST", `/element/${element}/value`, { text });
const pageValue = (expression) => session.execute(`return ${expression};`);
const statusPill = () => pageValue(`document.querySelector(".status-pill")?.textContent ?? ""`);

async function waitForStatus(text, limitMs = 30000) {
  await waitFor(async () => (await statusPill()) === text, `the status "${text}" (last: "${await statusPill()}")`, limitMs);
}

before(async () => {
  work = mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), "photo-credits-"));
  service = await ensureService();
  program = await startProgram();
  session = program.session;
  mainWindow = await session.windowHandle();
  await waitFor(() => pageValue(`document.querySelector(".app-shell") !== null`), "the screen");

  await click(await buttonCaptioned("Register"));
  await typeInto(await byCss("input[type=email]"), email);
  await typeInto(await byCss("input[type=password]"), "secret-pass");
  await click(await buttonCaptioned("Create account"));
  await waitForStatus(`Connected as ${email}`);
});

after(async () => {
  await program?.stop();
  service?.child.kill("SIGTERM");
  if (service) await service.exited;
  if (work) rmSync(work, { recursive: true, force: true });
});

test("a photo chosen through the file input is cropped to 4:5 and previewed", async () => {
  const photo = path.join(work, "portrait.png");
  await run("convert", ["-size", "600x800", "gradient:#c08040-#304070", photo]);

  await typeInto(await byCss("input.hidden-input"), photo);
  await waitFor(() => pageValue(`document.querySelector(".crop-modal-title")?.textContent === "Crop the photo"`),
    "the crop dialog");
  // The crop component reports its area once its picture has loaded and been laid out.
  await waitFor(() => pageValue(`(() => {
      const image = document.querySelector(".crop-canvas-wrap img");
      return !!image && image.complete && image.naturalWidth > 0;
    })()`), "the picture in the crop dialog");
  await pause(500);
  await click(await buttonCaptioned("Confirm crop"));

  await waitForStatus("Photo cropped and ready.");
  const preview = await waitFor(() => pageValue(`(() => {
      const image = document.querySelector(".upload-box img.preview-image");
      return image && image.complete && image.naturalWidth > 0
        ? { src: image.src.slice(0, 5), alt: image.alt, width: image.naturalWidth, height: image.naturalHeight }
        : null;
    })()`), "the cropped preview");
  assert.deepEqual(preview, { src: "blob:", alt: "Preview", width: 600, height: 750 });
  assert.equal(await pageValue(`document.querySelector(".crop-modal-overlay") === null`), true);
});

test("a pack paid in the checkout window shows its balance on the main page within the poll", async () => {
  const before = await session.windowHandles();
  await click(await buttonCaptioned("Buy credits"));
  await click(await buttonCaptioned("30 credits \u2014 5\u20ac"));

  const checkout = await waitFor(async () => {
    const handles = await session.windowHandles();
    return handles.find((handle) => !before.includes(handle));
  }, "the checkout window");
  assert.equal(await pageValue(`document.querySelector(".crop-modal-title") === null`), true, "the dialog closed");

  const { width, height } = await windowGeometry(await waitForWindow("Secure checkout"));
  assert.deepEqual({ width, height }, { width: 520, height: 840 });

  await session.switchToWindow(checkout);
  await waitFor(async () => (await session.url()).startsWith(`${pageServiceUrl}/checkout/cs_`), "the checkout page");
  assert.equal(await session.title(), "Secure checkout");
  await waitFor(() => session.execute(`return document.readyState === "complete" && !!document.querySelector("form button")`),
    "the Pay button");
  await click(await findElement("css selector", "form button"));
  await waitFor(() => session.execute(`return document.querySelector(".paid") !== null`), "the paid notice");

  await session.switchToWindow(mainWindow);
  await waitForStatus("Credits updated: 30", 65000);
  const credits = await pageValue(`(() => {
      const line = [...document.querySelectorAll(".left-panel .summary-line")]
        .find((row) => row.querySelector("span")?.textContent === "Credits");
      return line?.querySelector("strong")?.textContent;
    })()`);
  assert.equal(credits, "30");
});
