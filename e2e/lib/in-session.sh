#!/usr/bin/env bash
# The inside of with-desktop.sh, within the D-Bus session: keyring, display, service, command.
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
export DISPLAY=":$(cat "$work/display")"

service="$ORVANTA_BUILD_DIR/service/orvanta-service"
if [ -x "$service" ]; then
  port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
  mkdir -p "$work/service"
  "$service" --port "$port" --data "$work/service" >"$work/service.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do (exec 6<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
  export ORVANTA_SERVICE_URL="http://127.0.0.1:$port"
fi

"$@"
