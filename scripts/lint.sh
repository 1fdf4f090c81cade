#!/usr/bin/env bash
# Runs every linter; changes nothing: clang-format over the C and C++ sources, ShellCheck over the
# shell scripts, ESLint and Prettier over the page and over the end-to-end and benchmark scripts,
# then clang-tidy over the C++ sources (the slow one, last).
set -euo pipefail
cd "$(dirname "$0")/.."

echo "-- clang-format"
clang_format=${CLANG_FORMAT:-clang-format-14}
git ls-files -z '*.c' '*.h' '*.cpp' '*.hpp' | xargs -0 "$clang_format" --dry-run --Werror

# The tracked shell scripts: files named *.sh, and executables whose first line runs sh or bash.
shell_scripts() {
  local file
  git ls-files '*.sh'
  git ls-files -s | awk '$1 == "100755" && $4 !~ /\.sh$/ { print $4 }' | while IFS= read -r file; do
    if head -n1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then echo "$file"; fi
  done
}
echo "-- shellcheck"
shell_scripts | tr '\n' '\0' | xargs -0 shellcheck

echo "-- page: ESLint, Prettier"
(cd ui && npm run lint --silent)

echo "-- end-to-end and benchmark scripts: ESLint, Prettier"
(cd e2e && npm run lint --silent)

# clang-tidy reads the compile database of a tree of its own (clang's flags, the fuzz targets too),
# which configuring alone writes. Every source file once, in parallel; the generated ones in that
# tree are left out, and the libraries' headers are system headers, never reported (the count of
# those it still prints per file is dropped).
echo "-- clang-tidy"
clang_tidy=${CLANG_TIDY:-clang-tidy-16}
tidy_tree=build-tidy
cmake -S . -B "$tidy_tree" -G Ninja -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DORVANTA_FUZZ=ON \
  >/dev/null
jq -r '.[].file' "$tidy_tree/compile_commands.json" | grep -v "^$PWD/$tidy_tree/" | sort -u | tr '\n' '\0' |
  xargs -0 -n 1 -P "$(nproc)" "$clang_tidy" -p "$tidy_tree" --quiet 2>&1 | sed '/^[0-9]* warnings\{0,1\} generated\.$/d'
