// A service that answers every call of the page at once, so a benchmark sees the page's own costs.
// Accounts, balances and rendering are faked: any sign-in works, /age names one fixed picture.
import http from "node:http";

const allowedHeaders = "Authorization, Content-Type";

function answer(res, status, body, headers = {}) {
  const text = JSON.stringify(body);
  res.writeHead(status, { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text), ...headers });
  res.end(text);
}

// picture: the bytes served at /img/<anything>.png; port: 0 for any free one. `requests` lists each
// request's path and when it arrived (process.hrtime.bigint()).
export async function startInstantService({ picture = Buffer.alloc(0), credits = 100000, port = 0 }) {
  let served = 0;
  const requests = [];
  const server = http.createServer((req, res) => {
    const path = new URL(req.url, "http://localhost").pathname;
    requests.push({ path, at: process.hrtime.bigint() });
    const cors = { "Access-Control-Allow-Origin": req.headers.origin ?? "*", Vary: "Origin" };
    req.resume();
    req.on("end", () => {
      if (req.method === "OPTIONS") {
        res.writeHead(204, {
          ...cors,
          "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
          "Access-Control-Allow-Headers": allowedHeaders,
        });
        return res.end();
      }
      const user = { email: "bench@example.com", credits };
      if (path === "/login" || path === "/register")
        return answer(res, 200, { access_token: "bench-token", user }, cors);
      if (path === "/me") return answer(res, 200, { user }, cors);
      if (path === "/age") {
        served += 1;
        return answer(
          res,
          200,
          {
            image_url: `http://127.0.0.1:${server.address().port}/img/${served}.png`,
            filename: `aged-${served}.png`,
            credits_remaining: credits - served,
          },
          cors,
        );
      }
      if (path.startsWith("/img/")) {
        res.writeHead(200, {
          "Content-Type": "image/png",
          "Content-Length": picture.length,
          "Access-Control-Allow-Origin": "*",
        });
        return res.end(picture);
      }
      answer(res, 404, { detail: "not found" }, cors);
    });
  });
  await new Promise((resolve, reject) => server.once("error", reject).listen(port, "127.0.0.1", resolve));
  return {
    requests,
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
