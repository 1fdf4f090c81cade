// The results' two exports through the real native dialogs, each checked against the service's
// own images: a ZIP of stored entries, and the files written into a folder.
import assert from "node:assert/strict";
import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { answerFolderDialog, answerSaveDialog } from "./dialogs.mjs";
import { run } from "./process.mjs";
import { imageBytes } from "./stand_in_account.mjs";
import { zipEntries } from "./zip_entries.mjs";

/** "Download ZIP" to `target`: one stored entry a card, each holding its card's image. */
export async function exportZipOfCards(screen, target, cards) {
  await screen.pressButton("Download ZIP");
  await answerSaveDialog(target, "Save ZIP file");
  await screen.waitForStatus((text) => text === `ZIP saved: ${target}`, "the saved archive");

  await run("unzip", ["-t", target]);
  assert.deepEqual(
    zipEntries(await readFile(target)),
    cards.map((card) => ({ name: card.filename, method: 0 })),
  );
  for (const card of cards) {
    const { stdout } = await run("unzip", ["-p", target, card.filename], { encoding: "buffer", maxBuffer: 1 << 28 });
    assert.ok(stdout.equals(await imageBytes(card.src)), `${card.filename} holds the service's image`);
  }
}

/** "Download folder" into `folder`: a file a card, each holding its card's image, and nothing else. */
export async function exportFolderOfCards(screen, folder, cards) {
  await screen.pressButton("Download folder");
  await answerFolderDialog(folder, "Choose destination folder");
  const saved = `${cards.length} image(s) saved to the selected folder.`;
  await screen.waitForStatus((text) => text === saved, "the folder export");
  assert.deepEqual((await readdir(folder)).sort(), cards.map((card) => card.filename).sort());
  for (const card of cards) {
    const written = await readFile(path.join(folder, card.filename));
    assert.ok(written.equals(await imageBytes(card.src)), `${card.filename} holds the service's image`);
  }
}
