// An account on the stand-in service with credits on it, made over plain HTTP from the test side.
const serviceUrl = () => process.env.ORVANTA_SERVICE_URL;

async function call(path, { token, form, json, method = "POST" } = {}) {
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
  const response = await fetch(serviceUrl() + path, { method, headers, body, redirect: "manual" });
  const text = await response.text();
  let parsed = null;
  try { parsed = JSON.parse(text); } catch { /* the checkout page answers HTML */ }
  return { status: response.status, body: parsed };
}

// Registers a fresh account and buys the "30" pack through the stand-in checkout's "Pay".
export async function accountWithCredits(label = "journey") {
  const email = `${label}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@example.com`;
  const password = "portrait-pass";
  const registered = await call("/register", { form: { email, password } });
  if (registered.status !== 200) throw new Error(`register answered ${registered.status}`);
  const token = registered.body.access_token;
  const checkout = await call("/create-checkout-session", { token, json: { pack: "30" } });
  if (checkout.status !== 200) throw new Error(`checkout answered ${checkout.status}`);
  const paid = await fetch(`${checkout.body.url}/pay`, { method: "POST", redirect: "manual" });
  if (paid.status >= 400) throw new Error(`pay answered ${paid.status}`);
  const me = await call("/me", { token, method: "GET" });
  return { email, password, token, credits: me.body.user.credits };
}

// The bytes the service serves at an image address (the query is ignored by the service).
export async function imageBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`image answered ${response.status}`);
  return Buffer.from(await response.arrayBuffer());
}
