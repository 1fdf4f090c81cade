#!/usr/bin/env bash
# The inside of with-desktop.sh, within the D-Bus session: keyring, display, command.
set -euo pipefail
exec 1>&3 2>&4
work=$ORVANTA_E2E_WORK
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# An empty password makes gnome-keyring prompt; any password unlocks a fresh login keyring.
printf x | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>>"$work/keyring.log"

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY


"$@"
