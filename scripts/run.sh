#!/usr/bin/env bash
# Installs what is missing and builds what running needs (the program and the stand-in service,
# not the tests), starts the service on loopback, then the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh orvanta orvanta-service

service_pid=""
if [ -x build/service/orvanta-service ]; then
  mkdir -p "${XDG_STATE_HOME:-$HOME/.local/state}/orvanta-service"
  build/service/orvanta-service --data "${XDG_STATE_HOME:-$HOME/.local/state}/orvanta-service" &
  service_pid=$!
  trap '[ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null' EXIT
fi
build/src/orvanta
