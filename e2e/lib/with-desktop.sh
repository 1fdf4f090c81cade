#!/usr/bin/env bash
# Runs a command on a private desktop: HOME and the XDG folders in a temporary folder, a D-Bus
# session with an unlocked Secret Service keyring (gnome-keyring) and a virtual display (Xvfb). Tests
# start the stand-in services they need themselves (lib/stand_in_service.mjs).
#   ORVANTA_BUILD_DIR  the build folder (default: build/ at the top of the tree)
#   ORVANTA_E2E_KEEP   keep the temporary folder and its logs even when the command succeeds
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export ORVANTA_BUILD_DIR=${ORVANTA_BUILD_DIR:-$root/build}

for tool in node Xvfb WebKitWebDriver dbus-run-session gnome-keyring-daemon xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-desktop.XXXXXX")
export ORVANTA_E2E_WORK=$work
export HOME=$work/home
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME"/{Desktop,Documents,Downloads,Pictures} "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" \
  "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1

# The processes of the session: everything started inside it carries this mark in its environment.
session_processes() {
  grep -lzxF "ORVANTA_E2E_SESSION=$work" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
  return 0
}

# Gives each of the session's processes that is still there a while to end on its own (a daemon
# notices that its bus is gone), then asks it to end, then ends it.
end_session_processes() {
  local pids round
  for round in $(seq 50); do
    mapfile -t pids < <(session_processes)
    ((${#pids[@]})) || return 0
    [ "$round" -eq 30 ] && kill -TERM "${pids[@]}" 2>/dev/null
    sleep 0.1
  done
  kill -KILL "${pids[@]}" 2>/dev/null
  return 0
}

# Takes down what was mounted below the work folder (the document portal's FUSE file system in the
# runtime folder), the deepest first.
unmount_below_work() {
  local mount_point
  awk -v top="$work/" 'index($5, top) == 1 { print $5 }' /proc/self/mountinfo | sort -r |
    while read -r mount_point; do
      fusermount3 -u -z "$mount_point" 2>/dev/null || fusermount -u -z "$mount_point" 2>/dev/null ||
        umount -l "$mount_point" 2>/dev/null || echo "could not unmount $mount_point" >&2
    done
}

# The session's daemons (and the services it activates) write to a log, not to the output.
exec 3>&1 4>&2
set +e
ORVANTA_E2E_SESSION=$work dbus-run-session -- bash "$here/in-session.sh" "$@" 2>"$work/session.log"
status=$?
end_session_processes
unmount_below_work
if [ "$status" -eq 0 ] && [ -z "${ORVANTA_E2E_KEEP:-}" ]; then
  rm -rf "$work" 2>/dev/null || echo "the temporary folder $work could not be removed whole" >&2
else
  echo "logs kept in $work" >&2
fi
exit "$status"
