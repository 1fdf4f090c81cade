#!/bin/sh
# Compiles the resource script with windres, then reads the compiled resources back and checks
# what the system relies on: the icon group, the version block and the manifest.
# Usage: check_windows_resources.sh WINDRES RC_FILE ICON_DIR SOURCE_DIR WORK_DIR
set -eu
windres=$1 rc_file=$2 icon_dir=$3 source_dir=$4 work_dir=$5
mkdir -p "$work_dir"

"$windres" -I "$icon_dir" -I "$source_dir" -i "$rc_file" -O coff -o "$work_dir/orvanta_resources.o"
"$windres" -I "$icon_dir" -I "$source_dir" -i "$rc_file" -O res -o "$work_dir/orvanta.res"
"$windres" -i "$work_dir/orvanta.res" -O rc -o "$work_dir/orvanta.decompiled.rc"
decompiled="$work_dir/orvanta.decompiled.rc"

failed=0
expect() {
  if ! grep -qF -- "$1" "$decompiled"; then
    echo "missing from the compiled resources: $1" >&2
    failed=1
  fi
}
refuse() {
  if grep -qF -- "$1" "$decompiled"; then
    echo "unexpected in the compiled resources: $1" >&2
    failed=1
  fi
}

# The icon group 32512 in language 1033 (9, 1), with its four images.
[ "$(grep -m1 -n 'LANGUAGE' "$decompiled")" = "$(grep -m1 -n 'LANGUAGE 9, 1' "$decompiled")" ] || {
  echo "the icons are not in language 1033" >&2; failed=1; }
expect '32512 14 /* RT_GROUP_ICON */'
expect 'Has 4 elements.'
expect '"\020\020\000\000", 1, 32,'
expect '"\040\040\000\000", 1, 32,'
expect '"\200\200\000\000", 1, 32,'
expect '"\000\000\000\000", 1, 32,'

expect 'FILEVERSION 0, 1, 0, 0'
expect 'PRODUCTVERSION 0, 1, 0, 0'
expect 'FILETYPE 0x1'
expect 'BLOCK "000004b0"'
expect 'VALUE "CompanyName", "orvanta"'
expect 'VALUE "FileDescription", "Orvanta"'
expect 'VALUE "FileVersion", "0.1.0"'
expect 'VALUE "ProductName", "Orvanta"'
expect 'VALUE "ProductVersion", "0.1.0"'
expect 'VALUE "Translation", 0x0, 1200'

expect '1 24 /* RT_MANIFEST */'
expect 'name=""Microsoft.Windows.Common-Controls""'
expect 'version=""6.0.0.0""'
refuse 'requestedExecutionLevel'
refuse 'dpiAware'

exit $failed
