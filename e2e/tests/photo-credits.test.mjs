// In the real program: a photo chosen through the page's file input is cropped and previewed; a credit
// pack bought in the checkout window shows its new balance on the main page within the poll.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startProgram } from "../lib/program.mjs";
import { run, waitFor, pause } from "../lib/process.mjs";
import { canBeResized, screenSize, sizeHints, waitForWindow, windowGeometry } from "../lib/x11.mjs";
import { screenOf } from "../lib/orvanta_page.mjs";
import { pageServiceUrl, startStandInService } from "../lib/stand_in_service.mjs";

const email = `photo-credits-${Date.now()}@example.com`;

let program;
let session;
let screen;
let service;
let work;
let mainWindow;

const typeInto = async (element, text) => session.call("POST", `/element/${element}/value`, { text });
const pageValue = (expression) => session.execute(`return ${expression};`);
const waitForStatus = (text, limitMs = 30000) =>
  screen.waitForStatus((shown) => shown === text, `the status "${text}"`, limitMs);

before(async () => {
  work = mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), "photo-credits-"));
  service = await startStandInService({ label: "photo-credits-service" });
  program = await startProgram();
  session = program.session;
  screen = screenOf(session);
  mainWindow = await session.windowHandle();
  await waitFor(() => pageValue(`document.querySelector(".app-shell") !== null`), "the screen");

  await screen.register({ email, password: "secret-pass" });
});

after(async () => {
  await program?.stop();
  await service?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

test("a photo chosen through the file input is cropped to 4:5 and previewed", async () => {
  const photo = path.join(work, "portrait.png");
  await run("convert", ["-size", "600x800", "gradient:#c08040-#304070", photo]);

  await typeInto(await screen.css("input.hidden-input"), photo);
  await waitFor(
    () => pageValue(`document.querySelector(".crop-modal-title")?.textContent === "Crop the photo"`),
    "the crop dialog",
  );
  // The crop component reports its area once its picture has loaded and been laid out.
  await waitFor(
    () =>
      pageValue(`(() => {
      const image = document.querySelector(".crop-canvas-wrap img");
      return !!image && image.complete && image.naturalWidth > 0;
    })()`),
    "the picture in the crop dialog",
  );
  await pause(500);
  await screen.pressButton("Confirm crop");

  await waitForStatus("Photo cropped and ready.");
  const preview = await waitFor(
    () =>
      pageValue(`(() => {
      const image = document.querySelector(".upload-box img.preview-image");
      return image && image.complete && image.naturalWidth > 0
        ? { src: image.src.slice(0, 5), alt: image.alt, width: image.naturalWidth, height: image.naturalHeight }
        : null;
    })()`),
    "the cropped preview",
  );
  assert.deepEqual(preview, { src: "blob:", alt: "Preview", width: 600, height: 750 });
  assert.equal(await pageValue(`document.querySelector(".crop-modal-overlay") === null`), true);
});

test("a pack paid in the checkout window shows its balance on the main page within the poll", async () => {
  const before = await session.windowHandles();
  await screen.pressButton("Buy credits");
  await screen.pressButton("30 credits \u2014 5\u20ac");

  const checkout = await waitFor(async () => {
    const handles = await session.windowHandles();
    return handles.find((handle) => !before.includes(handle));
  }, "the checkout window");
  assert.equal(await pageValue(`document.querySelector(".crop-modal-title") === null`), true, "the dialog closed");

  // 520 by 840, centred on the screen (no window manager moves it here), and resizable.
  const checkoutWindow = await waitForWindow("Secure checkout");
  const { x, y, width, height } = await windowGeometry(checkoutWindow);
  assert.deepEqual({ width, height }, { width: 520, height: 840 });
  const display = await screenSize();
  const offCentre = { x: Math.abs(x - (display.width - width) / 2), y: Math.abs(y - (display.height - height) / 2) };
  assert.ok(offCentre.x <= 1 && offCentre.y <= 1, `at ${x},${y} on a ${display.width}x${display.height} screen`);
  const hints = await sizeHints(checkoutWindow);
  assert.ok(canBeResized(hints), `size hints ${JSON.stringify(hints)}`);

  await session.switchToWindow(checkout);
  await waitFor(async () => (await session.url()).startsWith(`${pageServiceUrl}/checkout/cs_`), "the checkout page");
  assert.equal(await session.title(), "Secure checkout");
  await waitFor(
    () => session.execute(`return document.readyState === "complete" && !!document.querySelector("form button")`),
    "the Pay button",
  );
  await screen.click(await screen.css("form button"));
  await waitFor(() => session.execute(`return document.querySelector(".paid") !== null`), "the paid notice");

  await session.switchToWindow(mainWindow);
  await waitForStatus("Credits updated: 30", 65000);
  assert.equal(await screen.accountCredits(), "30");
});
