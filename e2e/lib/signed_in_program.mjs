// Where a run or an export test begins: a stand-in service of the test's own, an account with
// credits on it, and the program signed in to that account with a portrait chosen. Whatever was
// started is stopped again when a step fails.
import { startProgram } from "./program.mjs";
import { portraitPng, screenOf } from "./orvanta_page.mjs";
import { accountWithCredits } from "./stand_in_account.mjs";
import { startStandInService } from "./stand_in_service.mjs";

// label: names the service's and the account's data; env: laid over the program's environment.
export async function startSignedInWithPhoto({ label, faults = false, env = {} }) {
  const service = await startStandInService({ faults, label: `${label}-service` });
  let program;
  try {
    const account = await accountWithCredits(label, { base: service.url });
    program = await startProgram({ env });
    const screen = screenOf(program.session);
    await screen.signIn(account);
    await screen.choosePhoto(await portraitPng());
    return { service, program, screen };
  } catch (failure) {
    await program?.stop();
    await service.stop();
    throw failure;
  }
}
