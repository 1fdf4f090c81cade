#!/bin/sh
# Runs the token tests against a throw-away gnome-keyring in a private D-Bus session, with
# --absent against no session bus at all, or with --unanswered in a private session whose Secret
# Service the tests play themselves. Folders live in a temporary place, removed afterwards.
set -eu
mode=running
case "${1:-}" in
  --absent) mode=absent; shift ;;
  --unanswered) mode=unanswered; shift ;;
esac
binary="$1"; shift

scratch=$(mktemp -d /tmp/hearth-keyring-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if [ "$mode" = absent ]; then
  unset DISPLAY WAYLAND_DISPLAY || true
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"
  status=0
  HEARTH_TEST_SECRET_SERVICE=absent "$binary" "$@" || status=$?
  if find "$scratch" -type f | grep -q .; then
    echo "a file was written without a Secret Service:"; find "$scratch" -type f; exit 1
  fi
  exit $status
fi

if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
  echo "SKIPPED: dbus-run-session or gnome-keyring-daemon is not installed; the Secret Service round trip was not tested"
  "$binary" "$@"
  exit $?
fi
if [ "$mode" = unanswered ]; then
  export HEARTH_TEST_SECRET_SERVICE=unanswered
  status=0
  dbus-run-session -- "$binary" "$@" || status=$?
  exit $status
fi
export HEARTH_TEST_SECRET_SERVICE=running
status=0
# The inner shell expands "$0" "$@" itself: the program and its arguments come after the script.
# shellcheck disable=SC2016
dbus-run-session -- sh -c 'printf x | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$0" "$@"' \
  "$binary" "$@" || status=$?
exit $status
