#!/usr/bin/env bash
# Runs every linter; changes nothing: clang-format and clang-tidy over the C and C++ sources, ShellCheck over the
# shell scripts, ESLint and Prettier over the page and over the end-to-end and benchmark scripts.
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

# The C and C++ sources of the compile database that scripts/setup.sh writes into build/ (not the
# generated ones), without the compiler's count of what it passed over.
echo "-- clang-tidy"
clang_tidy=${CLANG_TIDY:-clang-tidy-16}
"run-$clang_tidy" -quiet -clang-tidy-binary "$(command -v "$clang_tidy")" -p build -j "$(nproc)" \
  "^$PWD/(shell|src|config|tests|e2e/native|bench|service)/.*\.(c|cpp)$" 2>&1 |
  { grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' || true; }

echo "-- page: ESLint, Prettier"
(cd ui && npm run lint --silent)

echo "-- end-to-end and benchmark scripts: ESLint, Prettier"
(cd e2e && npm run lint --silent)
