#!/usr/bin/env bash
# Checks that every tracked C and C++ file is formatted as .clang-format says; changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
git ls-files -z '*.c' '*.h' '*.cpp' '*.hpp' | xargs -0 "$clang_format" --dry-run --Werror
