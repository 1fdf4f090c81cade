// The generation run's own cost per image beyond its 2 s pause, against a service that answers at
// once: from "Generate" to the final text, less n pauses, divided by n; per image, from its "/age"
// request going out to its card being on screen; and how far each pause runs over its 2 s.
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/run_overhead/run_overhead.mjs [images]
import { startProgram } from "../../e2e/lib/program.mjs";
import { portraitPng, screenOf } from "../../e2e/lib/orvanta_page.mjs";
import { startInstantService } from "../lib/instant_service.mjs";
import { firstStatus, installProbe, readProbe } from "../lib/page_probe.mjs";
import { median } from "../lib/median.mjs";

const pauseMs = 2000;

export async function measureRunOverhead(images = 10) {
  const service = await startInstantService({ picture: await portraitPng(480, 600) });
  const program = await startProgram();
  try {
    const screen = screenOf(program.session);
    await installProbe(program.session, service.url);
    await screen.signIn({ email: "bench@example.com", password: "bench-pass" });
    await screen.choosePhoto(await portraitPng());
    const ages = Array.from({ length: images }, (_, i) => 25 + i);
    await screen.setCustomAges(ages.join(" "));
    await screen.pressButton("Generate");
    await screen.waitForStatus(
      (text) => text === `Generation finished: ${images} image(s).`,
      "the end of the run",
      120000 + images * pauseMs,
    );

    const log = await readProbe(program.session);
    const started = log.clicks.find(([, caption]) => caption === "Generate")[0];
    const finished = firstStatus(log, (text) => text.startsWith("Generation finished"))[0];
    const cardTimes = log.cards.filter(([, count]) => count > 0).map(([time]) => time);
    const requestToCard = log.ageRequests.map((sent, i) => cardTimes[i] - sent);
    // From one card (or the press) to the next request, beyond the pause: the timer's lateness and the page's work.
    const pauseOverrun = log.ageRequests.map((sent, i) => sent - (i === 0 ? started : cardTimes[i - 1]) - pauseMs);
    const totalMs = finished - started;
    return {
      bench: "run_overhead",
      images,
      total_ms: Math.round(totalMs),
      overhead_per_image_ms: Math.round(((totalMs - images * pauseMs) / images) * 10) / 10,
      request_to_card_median_ms: Math.round(median(requestToCard) * 10) / 10,
      request_to_card_max_ms: Math.round(Math.max(...requestToCard) * 10) / 10,
      pause_overrun_median_ms: Math.round(median(pauseOverrun) * 10) / 10,
    };
  } finally {
    await program.stop();
    await service.close();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const result = await measureRunOverhead(Number(process.argv[2] ?? 10));
  console.log(JSON.stringify(result));
}
