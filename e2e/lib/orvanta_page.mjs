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
  // Typing goes in at the end of the field: one Backspace per character held, then the text.
  const replaceText = async (element, text) => {
    const held = await session.call("GET", `/element/${element}/property/value`);
    await type(element, "\uE003".repeat(String(held ?? "").length) + text);
  };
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
      return waitFor(
        async () => {
          const text = await screen.statusPill();
          return test(text) ? text : null;
        },
        what,
        limitMs,
        100,
      );
    },
    cards: () =>
      read(`return [...document.querySelectorAll(".results-grid .result-card")].map((card) => {
        const image = card.querySelector("img.result-image");
        return { badge: card.querySelector(".result-badge").textContent,
                 filename: card.querySelector(".result-filename").textContent,
                 src: image.getAttribute("src"), loaded: image.complete && image.naturalWidth > 0 };
      });`),
    // Waits for at least `expected` cards, or (a list) for cards whose badges begin with those ("Age 40", ...).
    async waitForCards(expected, limitMs = 60000) {
      const shows = Array.isArray(expected)
        ? (cards) => expected.every((badge, i) => cards[i]?.badge === badge)
        : (cards) => cards.length >= expected;
      const what = Array.isArray(expected) ? `the cards ${expected.join(", ")}` : `${expected} result cards`;
      return waitFor(
        async () => {
          const cards = await screen.cards();
          return shows(cards) ? cards : null;
        },
        what,
        limitMs,
        100,
      );
    },
    customAges: () => read(`return document.querySelector("input[placeholder='Example: 60 80 100']")?.value ?? null;`),
    // Signs in through the form; `remember` ticks "Remember me" first.
    async signIn({ email, password }, { remember = false } = {}) {
      await screen.fillSignInForm({ email, password });
      if (remember) await click(await css(".checkbox-label input[type=checkbox]"));
      await screen.pressButton("Sign in");
      await screen.waitForStatus((text) => text === `Connected as ${email}`, "the signed-in status");
    },
    async register({ email, password }) {
      await screen.pressButton("Register");
      await screen.fillSignInForm({ email, password });
      await screen.pressButton("Create account");
      await screen.waitForStatus((text) => text === `Connected as ${email}`, "the status after the registration");
    },
    async fillSignInForm({ email, password }) {
      const field = await waitFor(() => css("input[type=email]").catch(() => null), "the sign-in form");
      await replaceText(field, email);
      await replaceText(await css("input[type=password]"), password);
    },
    signInFormShown: () => read(`return document.querySelector(".left-panel input[type=email]") !== null;`),
    // The value of a summary row ("Credits", "Email", "Status", "Current balance", ...), or null.
    summaryValue: (label, within = "body") =>
      read(
        `const [label, within] = arguments;
        const row = [...document.querySelectorAll(within + " .summary-line")]
          .find((line) => line.querySelector("span")?.textContent === label);
        return row ? row.querySelector("strong").textContent : null;`,
        label,
        within,
      ),
    accountCredits: () => screen.summaryValue("Credits", ".left-panel"),
    dialogTitle: () => read(`return document.querySelector(".crop-modal-title")?.textContent ?? null;`),
    async setCurrentAge(age) {
      await replaceText(await css(".left-panel input[type=number]"), String(age));
    },
    // Presses a pack button of the open credits dialog, pays on the checkout page in the window
    // that opens, closes that window and comes back to the main window.
    async buyInCheckout(packCaption) {
      const main = await session.windowHandle();
      const before = await session.windowHandles();
      await screen.pressButton(packCaption);
      const checkout = await waitFor(
        async () => (await session.windowHandles()).find((h) => !before.includes(h)),
        "the checkout window",
      );
      await session.switchToWindow(checkout);
      await waitFor(
        () => session.execute(`return document.readyState === "complete" && !!document.querySelector("form button")`),
        "the checkout page with its Pay button",
      );
      await click(await css("form button"));
      await waitFor(() => session.execute(`return document.querySelector(".paid") !== null`), "the paid notice");
      await session.closeWindow().catch(() => {});
      await session.switchToWindow(main);
    },
    // window.alert still shows its native message box; this also keeps the texts for the test.
    watchAlerts: () =>
      read(`if (!window.__journeyAlerts) {
        window.__journeyAlerts = [];
        const shown = window.alert.bind(window);
        window.alert = (text) => { window.__journeyAlerts.push(String(text)); return shown(text); };
      }`),
    takeAlerts: () => read(`const seen = window.__journeyAlerts ?? []; window.__journeyAlerts = []; return seen;`),
    // Hands the page's file input a PNG, as choosing it in the file picker would, then confirms the crop.
    async choosePhoto(pngBytes) {
      await session.executeAsync(
        `
        const [base64] = args;
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const input = document.querySelector("input.hidden-input");
        const chosen = new DataTransfer();
        chosen.items.add(new File([bytes], "portrait.png", { type: "image/png" }));
        input.files = chosen.files;
        input.dispatchEvent(new Event("change", { bubbles: true }));`,
        Buffer.from(pngBytes).toString("base64"),
      );
      // "Confirm crop" does nothing until the crop component has reported its first area.
      await waitFor(
        async () => {
          const confirm = await button("Confirm crop").catch(() => null);
          if (confirm) await click(confirm).catch(() => {});
          return css("img.preview-image").catch(() => null);
        },
        "the cropped preview",
        30000,
        250,
      );
    },
    async setCustomAges(text) {
      await screen.pressButton("Custom");
      const field = await waitFor(
        () => css("input[placeholder='Example: 60 80 100']").catch(() => null),
        "the ages field",
      );
      await replaceText(field, text);
    },
    idle: () => read(`return [...document.querySelectorAll("button")].some((b) => b.textContent === "Generate");`),
  };
  return screen;
}

// A portrait-shaped PNG made with ImageMagick.
export async function portraitPng(width = 480, height = 600) {
  const { stdout } = await run("convert", ["-size", `${width}x${height}`, "gradient:#f0c8a0-#6a4a3a", "png:-"], {
    encoding: "buffer",
    maxBuffer: 64 * 1024 * 1024,
  });
  return stdout;
}
