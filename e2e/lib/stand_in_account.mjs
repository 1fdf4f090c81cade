// An account on the stand-in service with credits on it, made over plain HTTP from the test side.
import { pageServiceUrl } from "./stand_in_service.mjs";

const serviceUrl = () => pageServiceUrl;

async function call(path, { token, form, json, method = "POST", base = serviceUrl() } = {}) {
  const headers = {};
  if (token) headers.Authorization = `Bearer ${token}`;
  let body;
  if (form) {
    body = new FormData();
    for (const [name, value] of Object.entries(form)) body.append(name, value);
  } else if (json) {
    headers["Content-Type"] = "application/json";
    body = JSON.stringify(json);
  }
  const response = await fetch(base + path, { method, headers, body, redirect: "manual" });
  const text = await response.text();
  let parsed = null;
  try {
    parsed = JSON.parse(text);
  } catch {
    /* the checkout page answers HTML */
  }
  return { status: response.status, body: parsed };
}

export const freshEmail = (label) => `${label}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@example.com`;

// Registers a fresh account and buys the "30" pack through the stand-in checkout's "Pay".
// `base` is the service's address (default: the address the page was built for).
export async function accountWithCredits(label = "journey", { base = serviceUrl() } = {}) {
  const email = freshEmail(label);
  const password = "portrait-pass";
  const registered = await call("/register", { form: { email, password }, base });
  if (registered.status !== 200) throw new Error(`register answered ${registered.status}`);
  const token = registered.body.access_token;
  const checkout = await call("/create-checkout-session", { token, json: { pack: "30" }, base });
  if (checkout.status !== 200) throw new Error(`checkout answered ${checkout.status}`);
  const paid = await fetch(`${checkout.body.url}/pay`, { method: "POST", redirect: "manual" });
  if (paid.status >= 400) throw new Error(`pay answered ${paid.status}`);
  const me = await call("/me", { token, method: "GET", base });
  return { email, password, token, credits: me.body.user.credits };
}

// Signs in over HTTP, as the same account on another device would; gives the token.
export async function signInOverHttp({ email, password }, { base = serviceUrl() } = {}) {
  const signedIn = await call("/login", { form: { email, password }, base });
  if (signedIn.status !== 200) throw new Error(`login answered ${signedIn.status}`);
  return signedIn.body.access_token;
}

// Spends `count` credits of the account with one image request each; gives the balance left.
export async function spendCredits(token, count, photoPng, { base = serviceUrl() } = {}) {
  let left;
  for (let i = 0; i < count; i++) {
    const form = new FormData();
    form.append("file", new Blob([photoPng], { type: "image/png" }), "cropped-portrait.png");
    form.append("age", "70");
    const response = await fetch(`${base}/age`, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}` },
      body: form,
    });
    if (response.status !== 200) throw new Error(`age answered ${response.status}`);
    left = (await response.json()).credits_remaining;
  }
  return left;
}

// The bytes the service serves at an image address (the query is ignored by the service).
export async function imageBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`image answered ${response.status}`);
  return Buffer.from(await response.arrayBuffer());
}
