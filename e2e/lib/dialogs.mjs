// Answers the program's native GTK dialogs from outside, the way a person would, with xdotool.
// There is no window manager under Xvfb: windows are focused with windowfocus, not activated.
import { run, pause } from "./process.mjs";
import { waitForWindow, windowsTitled } from "./x11.mjs";

const xdotool = (...args) => run("xdotool", args);

async function focus(title) {
  const id = await waitForWindow(title);
  await xdotool("windowfocus", "--sync", id);
  await pause(200);
  return id;
}

// The save dialog: replaces the name with the full path and saves.
export async function answerSaveDialog(fullPath, title = "Save File") {
  await focus(title);
  await xdotool("key", "ctrl+a");
  await xdotool("type", "--delay", "10", fullPath);
  await pause(200);
  await xdotool("key", "Return");
}

// The folder chooser: types the folder into the location field and selects it.
export async function answerFolderDialog(folder, title = "Select Folder") {
  await focus(title);
  await xdotool("key", "ctrl+l");
  await pause(300);
  await xdotool("type", "--delay", "10", folder.endsWith("/") ? folder : `${folder}/`);
  await pause(500);
  await xdotool("key", "Return");
}

// An open-file dialog: types the path into the location field and opens it.
export async function answerOpenDialog(fullPath, title = "Open File") {
  await focus(title);
  await xdotool("key", "ctrl+l");
  await pause(300);
  await xdotool("type", "--delay", "10", fullPath);
  await pause(300);
  await xdotool("key", "Return");
}

// Any file chooser: Escape cancels it.
export async function cancelDialog(title) {
  await focus(title);
  await xdotool("key", "Escape");
}

// A message box: Tab to the first button (OK / Yes), then press it.
export async function pressMessageBoxOk(title) {
  await focus(title);
  await xdotool("key", "Tab");
  await xdotool("key", "Return");
}

// A dialog whose focused button is the answer (the missing-runtime dialog's OK): press Return.
export async function pressFocusedButton(title) {
  await focus(title);
  await xdotool("key", "Return");
}

// Presses OK on every message box titled `title` that is not one of the windows in `keep`.
export async function closeMessageBoxes(title, keep) {
  for (const id of await windowsTitled(title)) {
    if (keep.includes(id)) continue;
    await run("xdotool", ["windowfocus", "--sync", id]).catch(() => {});
    await pause(150);
    await xdotool("key", "Tab");
    await xdotool("key", "Return");
  }
}
