#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (Debian and npm packages only), then builds.
#   bash scripts/setup.sh              everything: the program, the tests, the benchmarks
#   bash scripts/setup.sh TARGET...    only those build targets and what they need
# Safe to run again: it installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

apt_packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-16 libclang-rt-16-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev webkit2gtk-driver
  libsecret-1-dev gnome-keyring dbus dbus-x11 xvfb xdotool x11-utils
  libbrotli-dev brotli nlohmann-json3-dev libcpp-httplib-dev libssl-dev libsqlite3-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev g++-mingw-w64-x86-64 imagemagick unzip clang-format-14 clang-tidy-16 shellcheck jq
  chromium
  # the screen-driven tests: a Wayland compositor, reading the screen back, keys through XTest
  weston libweston-10-dev tesseract-ocr tesseract-ocr-eng python3-xlib
  # the page's fonts: the star on the 100-credit pack is a colour emoji
  fonts-noto-color-emoji
)
missing=()
for p in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

for project in ui e2e; do
  if [ -f "$project/package-lock.json" ]; then
    (
      cd "$project"
      if ! { [ -d node_modules ] && npm ls >/dev/null 2>&1; }; then npm ci --no-audit --no-fund; fi
    )
  fi
done

build_type=${BUILD_TYPE:-RelWithDebInfo}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
if (($#)); then
  cmake --build build --target "$@"
else
  cmake --build build
fi
