#!/usr/bin/env bash
# Installs, builds and runs every check: the linters, native (CTest, also under the sanitizers), fuzz,
# page (Vitest) and end to end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh

echo "== lint"
bash scripts/lint.sh

echo "== native tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset debug-sanitizers >/dev/null
cmake --build --preset debug-sanitizers
ctest --preset debug-sanitizers -j "$(nproc)"

echo "== fuzz"
bash fuzz/run.sh

echo "== page tests"
(cd ui && npm test --silent)

if [ -x e2e/run.sh ]; then
  echo "== end-to-end tests"
  e2e/run.sh
fi
