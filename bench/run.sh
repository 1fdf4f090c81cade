#!/usr/bin/env bash
# Runs every benchmark (never part of the tests) on a private desktop, against a built tree, and
# prints one table of the figures beside their baselines (each piece's own output: bench/results/):
#   bash bench/run.sh            (ORVANTA_BUILD_DIR selects the build folder; default build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export ORVANTA_BUILD_DIR=${ORVANTA_BUILD_DIR:-$here/../build}
cmake --build "$ORVANTA_BUILD_DIR" --target orvanta orvanta-e2e minimal-webkit minimal-body-sink asset-decode-bench orvanta_access_bench
exec bash "$here/../e2e/lib/with-desktop.sh" node "$here/table.mjs"
