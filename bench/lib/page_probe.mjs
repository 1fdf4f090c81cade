// What a benchmark installs in the program's page: the service address pointed at a stand-in of
// its choosing (every non-page address is sent there), and a log of status texts and cards with
// their times (milliseconds since 1970, comparable with Date.now() on this side).
export async function installProbe(session, serviceUrl) {
  await session.execute(
    `
    const [serviceUrl] = arguments;
    const target = new URL(serviceUrl);
    const pageFetch = window.fetch.bind(window);
    const now = () => performance.timeOrigin + performance.now();
    const log = { status: [], cards: [], ageRequests: [], clicks: [] };
    window.benchLog = log;
    window.fetch = (input, init) => {
      const url = new URL(typeof input === "string" ? input : input.url, location.href);
      const isService = url.origin !== location.origin && !url.pathname.startsWith("/img/");
      if (isService) { url.protocol = target.protocol; url.host = target.host; }
      if (url.pathname === "/age") log.ageRequests.push(now());
      return pageFetch(url.toString(), init);
    };
    let lastStatus = "";
    let lastCards = 0;
    new MutationObserver(() => {
      const status = document.querySelector(".status-pill")?.textContent ?? "";
      if (status !== lastStatus) { lastStatus = status; log.status.push([now(), status]); }
      const cards = document.querySelectorAll(".results-grid .result-card").length;
      if (cards !== lastCards) { lastCards = cards; log.cards.push([now(), cards]); }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
    document.addEventListener("click", (event) => {
      const caption = event.target.closest?.("button")?.textContent;
      if (caption) log.clicks.push([now(), caption]);
    }, true);`,
    serviceUrl,
  );
}

export const readProbe = (session) => session.execute("return window.benchLog;");

// The first logged status text that passes `test`, with its time.
export function firstStatus(log, test) {
  return log.status.find(([, text]) => test(text));
}
