// A fresh user profile: a home and XDG folders of its own, so the web view's storage (the
// remember flag) starts empty. Pass `env` to startProgram; the same profile again is a restart.
import { mkdirSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

export function freshProfile(label = "profile") {
  const root = mkdtempSync(path.join(process.env.ORVANTA_E2E_WORK ?? os.tmpdir(), `${label}-`));
  const folder = (...parts) => {
    const made = path.join(root, ...parts);
    mkdirSync(made, { recursive: true });
    return made;
  };
  const home = folder("home");
  for (const name of ["Desktop", "Documents", "Downloads", "Pictures"]) folder("home", name);
  return {
    home,
    env: {
      HOME: home,
      XDG_DATA_HOME: folder("data"),
      XDG_CACHE_HOME: folder("cache"),
      XDG_CONFIG_HOME: folder("config"),
      XDG_STATE_HOME: folder("state"),
    },
  };
}
