// Process start to the first bridge answer, where a user waits for it: with a remembered sign-in
// the page reads the token through the bridge at start, then asks the service for the profile. The
// test variant says when the main page has loaded and when it answered the first call; the
// profile request's arrival at the service is when the page went on with the answer.
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/first_answer/first_answer.mjs [rounds]
import { paths, startProgram } from "../../e2e/lib/program.mjs";
import { freshProfile } from "../../e2e/lib/profile.mjs";
import { pageServiceUrl } from "../../e2e/lib/stand_in_service.mjs";
import { waitFor } from "../../e2e/lib/process.mjs";
import { startInstantService } from "../lib/instant_service.mjs";
import { msSince, startTimed } from "../lib/timed_start.mjs";
import { median } from "../lib/median.mjs";

const tenths = (ms) => Math.round(ms * 10) / 10;

// Leaves a remembered sign-in in the profile: the page's flag and a token in the Secret Service.
async function rememberSignIn(profile) {
  const program = await startProgram({ env: profile.env });
  try {
    await program.session.execute(`localStorage.setItem("orvanta_remember_me", "true");`);
    const stored = await program.invoke("store_token", { token: "bench-token" });
    if ("rejected" in stored) throw new Error(`store_token: ${JSON.stringify(stored.rejected)}`);
  } finally {
    await program.stop();
  }
}

// One start of the test variant: milliseconds to "page loaded", to the first bridge answer and to
// the first profile request.
async function startOnce(profile, service) {
  const started = startTimed(paths.testProgram, {
    env: { ...profile.env, HEARTH_TEST_REPORT_START_UP: "1" },
    lines: ["page loaded", "first bridge answer"],
  });
  const giveUp = setTimeout(started.kill, 30000);
  try {
    const [loaded, answered] = await Promise.all([started.heard["page loaded"], started.heard["first bridge answer"]]);
    const profileRequest = await waitFor(
      () => service.requests.find((r) => r.path === "/me" && r.at > started.start),
      "the profile request",
    );
    return { loaded, answered, profile: msSince(started.start, profileRequest.at) };
  } finally {
    clearTimeout(giveUp);
    await started.stop();
  }
}

export async function measureFirstAnswer(rounds = 7) {
  const profile = freshProfile("first-answer");
  await rememberSignIn(profile);
  const service = await startInstantService({ port: Number(new URL(pageServiceUrl).port) });
  try {
    await startOnce(profile, service); // warms the file cache
    const starts = [];
    for (let i = 0; i < rounds; i++) starts.push(await startOnce(profile, service));
    return {
      bench: "first_answer",
      rounds,
      page_loaded_ms: tenths(median(starts.map((s) => s.loaded))),
      first_answer_ms: tenths(median(starts.map((s) => s.answered))),
      first_answer_after_load_ms: tenths(median(starts.map((s) => s.answered - s.loaded))),
      profile_request_ms: tenths(median(starts.map((s) => s.profile))),
    };
  } finally {
    await service.close();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const result = await measureFirstAnswer(Number(process.argv[2] ?? 7));
  console.log(JSON.stringify(result));
}
