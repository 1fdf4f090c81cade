// Drives the Orvanta screen through WebDriver the way a person would: fields, buttons, dialogs.
import { run, waitFor } from "./process.mjs";

const elementKey = "element-6066-11e4-a52e-4f735466cecf";
const literal = (text) => (text.includes("'") ? `concat('${text.split("'").join(`',"'",'`)}')` : `'${text}'`);

export function screenOf(session) {
  const find = async (using, value) => (await session.call("POST", "/element", { using, value }))[elementKey];
  const css = (selector) => find("css selector", selector);
  const button = (caption) => find("xpath", `//button[normalize-space()=${literal(caption)}]`);
  const click = async (element) => session.call("POST", `/element/${element}/click`, {});
  const type = async (element, text) => session.call("POST", `/element/${element}/value`, { text });
  // Ctrl+A (held until the null key) selects what the field holds, so the typed text replaces it.
  const replaceText = async (element, text) => type(element, `\uE009a\uE000${text}`);
  const read = (script, ...args) => session.execute(script, ...args);

  const screen = {
    css,
    button,
    click,
    async pressButton(caption) {
      await click(await waitFor(() => button(caption).catch(() => null), `the button "${caption}"`));
    },
    statusPill: () => read(`return document.querySelector(".status-pill")?.textContent ?? "";`),
    async waitForStatus(test, what, limitMs = 60000) {
      return waitFor(async () => {
        const text = await screen.statusPill();
        return test(text) ? text : null;
      }, what, limitMs, 100);
    },
    cards: () => read(`return [...document.querySelectorAll(".results-grid .result-card")].map((card) => {
        const image = card.querySelector("img.result-image");
        return { badge: card.querySelector(".result-badge").textContent,
                 filename: card.querySelector(".result-filename").textContent,
                 src: image.getAttribute("src"), loaded: image.complete && image.naturalWidth > 0 };
      });`),
    async waitForCards(count, limitMs = 60000) {
      return waitFor(async () => {
        const cards = await screen.cards();
        return cards.length >= count ? cards : null;
      }, `${count} result cards`, limitMs, 100);
    },
    async signIn({ email, password }) {
      await waitFor(() => css("input[type=email]").catch(() => null), "the sign-in form");
      await type(await css("input[type=email]"), email);
      await type(await css("input[type=password]"), password);
      await screen.pressButton("Sign in");
      await screen.waitForStatus((text) => text === `Connected as ${email}`, "the signed-in status");
    },
    // Hands the page's file input a PNG, as choosing it in the file picker would, then confirms the crop.
    async choosePhoto(pngBytes) {
      await session.executeAsync(`
        const [base64] = args;
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const input = document.querySelector("input.hidden-input");
        const chosen = new DataTransfer();
        chosen.items.add(new File([bytes], "portrait.png", { type: "image/png" }));
        input.files = chosen.files;
        input.dispatchEvent(new Event("change", { bubbles: true }));`, Buffer.from(pngBytes).toString("base64"));
      // "Confirm crop" does nothing until the crop component has reported its first area.
      await waitFor(async () => {
        const confirm = await button("Confirm crop").catch(() => null);
        if (confirm) await click(confirm).catch(() => {});
        return css("img.preview-image").catch(() => null);
      }, "the cropped preview", 30000, 250);
    },
    async setCustomAges(text) {
      await screen.pressButton("Custom");
      const field = await waitFor(() => css("input[placeholder='Example: 60 80 100']").catch(() => null), "the ages field");
      await replaceText(field, text);
    },
    idle: () => read(`return [...document.querySelectorAll("button")].some((b) => b.textContent === "Generate");`),
  };
  return screen;
}

// A portrait-shaped PNG made with ImageMagick.
export async function portraitPng(width = 480, height = 600) {
  const { stdout } = await run("convert", ["-size", `${width}x${height}`, "gradient:#f0c8a0-#6a4a3a", "png:-"],
    { encoding: "buffer", maxBuffer: 64 * 1024 * 1024 });
  return stdout;
}
