// "Download ZIP" of 33 images of about 3 MB each: the time to download and build the archive (until
// the save dialog shows), the time to write it once a path is chosen, and the peak memory of the
// native process and of the web view's processes during the export.
// Run on the test desktop: bash e2e/lib/with-desktop.sh node bench/zip_export/zip_export.mjs [images] [mb]
import { mkdtemp, rm, stat } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { answerSaveDialog } from "../../e2e/lib/dialogs.mjs";
import { paths, startProgram } from "../../e2e/lib/program.mjs";
import { portraitPng, screenOf } from "../../e2e/lib/orvanta_page.mjs";
import { waitForWindow } from "../../e2e/lib/x11.mjs";
import { run } from "../../e2e/lib/process.mjs";
import { startInstantService } from "../lib/instant_service.mjs";
import { firstStatus, installProbe, readProbe } from "../lib/page_probe.mjs";
import { peaks, programProcesses, resetPeaks } from "../lib/processes.mjs";

// A PNG of random pixels: it does not compress, so its size follows its pixel count.
async function noisePng(megabytes) {
  const side = Math.round(Math.sqrt((megabytes * 1024 * 1024) / 3));
  const { stdout } = await run("convert", ["-size", `${side}x${side}`, "xc:", "+noise", "Random", "png24:-"], {
    encoding: "buffer",
    maxBuffer: 256 * 1024 * 1024,
  });
  return stdout;
}

export async function measureZipExport(images = 33, megabytes = 3) {
  const picture = await noisePng(megabytes);
  const service = await startInstantService({ picture });
  const program = await startProgram();
  const folder = await mkdtemp(path.join(process.env.HOME ?? os.tmpdir(), "Documents/zip-bench-"));
  try {
    const screen = screenOf(program.session);
    await installProbe(program.session, service.url);
    await screen.signIn({ email: "bench@example.com", password: "bench-pass" });
    await screen.choosePhoto(await portraitPng());
    await screen.setCustomAges(Array.from({ length: images }, (_, i) => 25 + 2 * i).join(" "));
    await screen.pressButton("Generate");
    await screen.waitForStatus(
      (text) => text === `Generation finished: ${images} image(s).`,
      "the end of the run",
      60000 + images * 4000,
    );

    const processes = await resetPeaks(await programProcesses(paths.testProgram));
    const target = path.join(folder, "results.zip");
    await screen.pressButton("Download ZIP");
    await waitForWindow("Save ZIP file", 600000);
    const dialogShown = Date.now();
    await answerSaveDialog(target, "Save ZIP file");
    const answered = Date.now();
    await screen.waitForStatus((text) => text === `ZIP saved: ${target}`, "the written archive", 600000);
    const memory = await peaks(processes);

    const log = await readProbe(program.session);
    const pressed = log.clicks.find(([, caption]) => caption === "Download ZIP")[0];
    const lastAdded = firstStatus(log, (text) => text.startsWith(`Adding to ZIP ${images}/`))[0];
    const saved = firstStatus(log, (text) => text.startsWith("ZIP saved:"))[0];
    return {
      bench: "zip_export",
      images,
      image_bytes: picture.length,
      archive_bytes: (await stat(target)).size,
      download_ms: Math.round(lastAdded - pressed),
      until_dialog_ms: Math.round(dialogShown - pressed),
      dialog_answered_to_saved_ms: Math.round(saved - answered),
      peak_memory: memory,
    };
  } finally {
    await program.stop();
    await service.close();
    await rm(folder, { recursive: true, force: true });
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const result = await measureZipExport(Number(process.argv[2] ?? 33), Number(process.argv[3] ?? 3));
  console.log(JSON.stringify(result));
}
