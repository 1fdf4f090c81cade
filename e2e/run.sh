#!/usr/bin/env bash
# Runs every end-to-end test (tests/*.test.mjs) in the real program, on a private desktop that
# lib/with-desktop.sh sets up (Xvfb, D-Bus with an unlocked keyring, XDG folders). Each test starts the program through its own WebKitWebDriver (lib/program.mjs), or
# directly where it watches the process itself.
#   ORVANTA_BUILD_DIR  the build folder (default: build/ at the top of the tree)
#   extra arguments go to `node --test` (for example --test-name-pattern=greet)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
# One file at a time: the tests share one display and its keyboard focus.
exec bash lib/with-desktop.sh node --test --test-concurrency=1 --test-reporter=spec "$@" tests/*.test.mjs
