#!/usr/bin/env bash
# Runs the end-to-end tests in the real program. Starts what they need: a virtual display (Xvfb),
# a D-Bus session with an unlocked Secret Service keyring (gnome-keyring), XDG folders and HOME in
# a temporary folder, and the stand-in service when it is built. Each test starts the program
# through its own WebKitWebDriver (lib/webdriver.mjs), or directly where it watches the process.
#   ORVANTA_BUILD_DIR  the build folder (default: build/ at the top of the tree)
#   extra arguments go to `node --test` (for example --test-name-pattern=greet)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
export ORVANTA_BUILD_DIR=${ORVANTA_BUILD_DIR:-$root/build}

for tool in node Xvfb WebKitWebDriver dbus-run-session gnome-keyring-daemon xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-e2e.XXXXXX")
export ORVANTA_E2E_WORK=$work
export HOME=$work/home
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME"/{Desktop,Documents,Downloads,Pictures} "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" \
  "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1

# The session's daemons (and the services it activates) write to a log, not to the test output.
exec 3>&1 4>&2
set +e
dbus-run-session -- bash "$here/lib/in-session.sh" "$@" 2>"$work/session.log"
status=$?
set -e
if [ "$status" -eq 0 ] && [ -z "${ORVANTA_E2E_KEEP:-}" ]; then rm -rf "$work"; else echo "e2e: logs kept in $work" >&2; fi
exit "$status"
