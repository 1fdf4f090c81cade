#!/usr/bin/env bash
# Runs every linter; changes nothing: clang-format over the C and C++ sources, ShellCheck over the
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

echo "-- page: ESLint, Prettier"
(cd ui && npm run lint --silent)

echo "-- end-to-end and benchmark scripts: ESLint, Prettier"
(cd e2e && npm run lint --silent)
