#!/usr/bin/env bash
# Draws the application icon from icon.svg into every file the program and its packaging use:
# 32x32.png, 128x128.png, 128x128@2x.png, icon.icns, icon.ico (16, 32 and 128 as 32-bit bitmaps,
# 256 as PNG) and 16x16.png (the picture the build turns into the default window icon's bytes).
# Needs ImageMagick. The outputs are committed; run this again after changing icon.svg.
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One picture at each size, 8-bit RGBA, with no time stamps so that a redraw gives the same bytes.
render() {
  local size=$1 out=$2
  convert -background none -density 384 icon.svg -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time -define png:color-type=6 -depth 8 "PNG32:$out"
}
for size in 16 32 128 256; do render "$size" "$work/$size.png"; done

cp "$work/16.png" 16x16.png
cp "$work/32.png" 32x32.png
cp "$work/128.png" 128x128.png
cp "$work/256.png" 128x128@2x.png

convert "$work/16.png" "$work/32.png" "$work/128.png" "$work/256.png" icon.ico

# ICNS: "icns" and the file length, then one (type, length, PNG data) element per size;
# lengths are big-endian and count their own 8-byte header.
big_endian32() {
  local n=$1
  printf '%b' "$(printf '\\x%02x' $((n >> 24 & 255)) $((n >> 16 & 255)) $((n >> 8 & 255)) $((n & 255)))"
}
icns_element() {
  local type=$1 png=$2
  printf '%s' "$type"
  big_endian32 $(($(stat -c %s "$png") + 8))
  cat "$png"
}
{
  icns_element icp4 "$work/16.png"
  icns_element icp5 "$work/32.png"
  icns_element ic07 "$work/128.png"
  icns_element ic08 "$work/256.png"
} > "$work/elements"
{
  printf 'icns'
  big_endian32 $(($(stat -c %s "$work/elements") + 8))
  cat "$work/elements"
} > icon.icns
