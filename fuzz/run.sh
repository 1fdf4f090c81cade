#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, ASan and UBSan) in their own build folder and runs
# each for a bounded time over a copy of its corpus. Any finding fails the run; its input is kept
# under build-fuzz/findings/.
#   FUZZ_SECONDS   time per target (default 20)
#   FUZZ_TARGETS   names to run (default: all), e.g. "glob asset_server"
#   FUZZ_PARALLEL  targets run at once (default: the number of cores)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-20}
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
parallel=${FUZZ_PARALLEL:-$(nproc)}
all_targets="asset_server command_arg extension_commands window_definition glob fs_path_check write_file_headers webview_headers"
read -r -a targets <<<"${FUZZ_TARGETS:-$all_targets}"

# The sources use std::source_location, which clang reads from libstdc++ only from version 15 on.
pick_compiler() {
  for version in 16 17 18 15; do
    if command -v "clang++-$version" >/dev/null; then echo "clang-$version clang++-$version"; return; fi
  done
  local major
  major=$(clang++ -dumpversion 2>/dev/null | cut -d. -f1 || echo 0)
  if [ "${major:-0}" -ge 15 ]; then echo "clang clang++"; return; fi
  echo "fuzz: needs clang 15 or later (apt-get install clang-16 libclang-rt-16-dev)" >&2
  exit 1
}

if [ ! -f "$build/build.ninja" ]; then
  read -r cc cxx < <(pick_compiler)
  # -O1 with line tables: quick to build, fast enough to run, readable stack traces.
  CC=$cc CXX=$cxx cmake -S "$here" -B "$build" -G Ninja -DORVANTA_FUZZ=ON -DORVANTA_TEST_BUILD=OFF \
    -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
    >/dev/null
fi
cmake --build "$build" --target fuzz_all

symbolizer=$(command -v llvm-symbolizer || compgen -G '/usr/bin/llvm-symbolizer-*' | head -n1 || true)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1${symbolizer:+:external_symbolizer_path=$symbolizer}}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1${symbolizer:+:external_symbolizer_path=$symbolizer}}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-fuzz-run-XXXXXX")
# The targets' scratch folders go to memory where there is some (the writes flush to disk each
# time), in a folder of this run's own: a target that stops at a finding leaves its scratch behind.
scratch_base=${FUZZ_SCRATCH:-}
if [ -z "$scratch_base" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_base=/dev/shm; fi
scratch=$(mktemp -d "${scratch_base:-$work}/orvanta-fuzz-scratch-XXXXXX")
trap 'rm -rf "$work" "$scratch"' EXIT
findings=$build/findings
mkdir -p "$findings"

dictionary_of() {
  case $1 in
    fs_path_check | write_file_headers) echo "$here/fuzz/dictionaries/fs_path.dict" ;;
    *) [ -f "$here/fuzz/dictionaries/$1.dict" ] && echo "$here/fuzz/dictionaries/$1.dict" ;;
  esac
}

run_target() {
  local name=$1 corpus=$work/$1/corpus dictionary
  mkdir -p "$corpus"
  cp "$here/fuzz/corpus/$name/"* "$corpus/"
  dictionary=$(dictionary_of "$name" || true)
  TMPDIR=$scratch "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" ${dictionary:+-dict="$dictionary"} \
    "$corpus" >"$work/$name.log" 2>&1
}

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, up to $parallel at once"
declare -A status
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  pids[$!]=$name
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n -p done_pid && status[${pids[$done_pid]}]=0 || status[${pids[$done_pid]}]=$?
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n -p done_pid && status[${pids[$done_pid]}]=0 || status[${pids[$done_pid]}]=$?
  running=$((running - 1))
done

failed=0
printf '%-20s %12s %8s %10s %8s %8s  %s\n' target executions seconds exec/s edges corpus outcome
for name in "${targets[@]}"; do
  log=$work/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
  edges=$(grep -a -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
  kept=$(find "$work/$name/corpus" -type f | wc -l)
  if [ "${status[$name]}" -eq 0 ]; then outcome=ok; else outcome="FINDING (exit ${status[$name]})"; failed=1; fi
  printf '%-20s %12s %8s %10s %8s %8s  %s\n' "$name" "${runs:--}" "${took:--}" "${speed:--}" "${edges:--}" "$kept" "$outcome"
done
for name in "${targets[@]}"; do
  if [ "${status[$name]}" -ne 0 ]; then
    echo "---- $name"
    grep -a -E -A40 'orvanta-fuzz:|ERROR: |runtime error|SUMMARY|Test unit written' "$work/$name.log" | head -n 120 || tail -n 60 "$work/$name.log"
  fi
done
exit "$failed"
