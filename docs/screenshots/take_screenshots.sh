#!/usr/bin/env bash
# Pictures of the corvinel main window and of every dialog with a copy of the
# sample project, at 100 % and at 200 % scaling (QT_SCALE_FACTOR=2), taken from
# a private X server (xvfb-run, no window manager) with ImageMagick's
# `import -window`. Writes main_window_100.png, main_window_200.png and
# dialog_<name>_100.png, dialog_<name>_200.png beside this script; the dialogs
# are opened from the menus by the accessibility check of the dialogs.
# Usage: docs/screenshots/take_screenshots.sh   (after scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${CORVINEL_BUILD_DIR:-$top/build}
program_dir=$build/program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {   # shoot SCALE SCREEN OUTPUT
  local scale=$1 screen=$2 output=$3 case=$work/$1
  mkdir -p "$case/home/Settings"
  cp -r "$top/samples/Sample" "$case/"
  # A private program folder: the real one keeps its recent projects and window places.
  for entry in "$program_dir"/*; do
    case $(basename "$entry") in
      Settings) ;;
      Setting.ini) cp "$entry" "$case/home/" ;;
      *) ln -s "$entry" "$case/home/" ;;
    esac
  done
  CORVINEL_HOME=$case/home QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" bash -c '
    "$1" "$2" >"$4/corvinel.log" 2>&1 &
    app=$!
    # Wait for the window to carry the project title, then let it settle.
    id=
    for _ in $(seq 1 200); do
      id=$(xwininfo -root -tree 2>/dev/null | awk "/サンプルヘルプ/ {print \$1; exit}")
      [ -n "$id" ] && break
      sleep 0.1
    done
    sleep 2
    import -window "${id:-root}" "$3"
    kill "$app"; wait "$app" || true' _ \
    "$program_dir/corvinel" "$case/Sample/Sample.cprj" "$output" "$case"
  echo "wrote $output"
}

shoot_dialogs() {   # shoot_dialogs SCALE SCREEN
  local scale=$1 shots=$work/dialogs-$1
  mkdir -p "$shots"
  QT_SCALE_FACTOR=$scale CHECK_SCREEN=$2 "$top/tests/accessibility/run_check.sh" --dialogs \
    "$program_dir/corvinel" "$top/samples/Sample" "$shots" | grep -v '^found '
  for picture in "$shots"/*.png; do
    mv "$picture" "$here/$(basename "$picture" .png)_${scale}00.png"
  done
}

unset WAYLAND_DISPLAY QT_SCALE_FACTOR
shoot 1 1280x900 "$here/main_window_100.png"
shoot 2 2560x1800 "$here/main_window_200.png"
shoot_dialogs 1 1280x900
shoot_dialogs 2 2560x1800
