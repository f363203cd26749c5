#!/usr/bin/env bash
# run_on_x_server.sh [--window-manager] TEST [ARGS...]: runs the test on a
# private X server (xvfb-run, 1024x768), bare or with a plain window manager
# (openbox) and a notification area (trayer). Exits 77 (skipped) when a
# program it needs is missing; scripts/setup-deps installs them.
set -euo pipefail
desktop=false
if [ "${1:-}" = --window-manager ]; then
  desktop=true
  shift
fi
needed=(xvfb-run)
$desktop && needed+=(openbox trayer)
for program in "${needed[@]}"; do
  if ! command -v "$program" >/dev/null; then
    echo "$program is missing: skipped"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
export QT_QPA_PLATFORM=xcb
if $desktop; then
  export CAPTURE_TEST_DESKTOP=1 CAPTURE_TEST_OPENBOX_RC=$(cd "$(dirname "$0")" && pwd)/openbox_rc.xml
fi
unset WAYLAND_DISPLAY QT_SCALE_FACTOR DBUS_SESSION_BUS_ADDRESS
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
  helpers=()
  if [ -n "${CAPTURE_TEST_DESKTOP:-}" ]; then
    openbox --config-file "$CAPTURE_TEST_OPENBOX_RC" >/dev/null 2>&1 &
    helpers+=($!)
    trayer --edge top --align right --widthtype pixel --width 64 --height 24 >/dev/null 2>&1 &
    helpers+=($!)
  fi
  status=0
  "$@" || status=$?
  for helper in "${helpers[@]}"; do kill "$helper" 2>/dev/null || true; done
  wait 2>/dev/null || true
  exit $status' _ "$@"
