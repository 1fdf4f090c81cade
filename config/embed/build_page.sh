#!/bin/sh
# Builds the page (npm run build in UI_DIR, whose output goes to PAGE_DIR) and writes the
# page-file table of PAGE_DIR to OUTPUT_CPP with the embedding tool.
# Build trees share the one page folder, so building and reading it happen under one lock.
set -eu
ui_dir=$1
page_dir=$2
embed_tool=$3
output=$4

mkdir -p "$(dirname "$output")"
if [ ! -d "$ui_dir/node_modules" ]; then
  echo "the page's packages are not installed: run npm ci in $ui_dir (scripts/setup.sh does)" >&2
  exit 1
fi
exec 9>"$ui_dir/node_modules/.page-build.lock"
flock 9
(cd "$ui_dir" && npm run build --silent)
"$embed_tool" "$page_dir" "$output"
