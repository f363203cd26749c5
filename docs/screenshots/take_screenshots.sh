#!/usr/bin/env bash
# Pictures of the corvinel main window, of every dialog, of the editor's tabs
# and of the theme windows with a copy of the sample project, at 100 % and at
# 200 % scaling (QT_SCALE_FACTOR=2), taken from a private X server (xvfb-run,
# no window manager) with ImageMagick's `import -window`. Writes
# main_window_*.png, theme_viewer_*.png, dialog_<name>_*.png, editor_<tab>_*.png
# and theme_<window>_*.png (* is 100 or 200) beside this script; the dialogs,
# the editor and the theme windows are opened by the accessibility checks.
# With --help-pictures it takes them at 100 % only and writes those that
# Corvinel's own help shows (src="images/NAME.png" in docs/help) into
# docs/help/images/NAME.png, as compact 128-colour PNG.
# Usage: docs/screenshots/take_screenshots.sh [--help-pictures]   (after scripts/build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${CORVINEL_BUILD_DIR:-$top/build}
program_dir=$build/program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
help_pictures=false
scales="1 2"
out=$here
if [ "${1:-}" = --help-pictures ]; then
  help_pictures=true
  scales=1
  out=$work/shots
  mkdir -p "$out"
fi

shoot() {   # shoot SCALE SCREEN OUTPUT TITLE ARGUMENT: the window titled TITLE
  local scale=$1 screen=$2 output=$3 title=$4 argument=$5 case=$work/$1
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
  [ "$argument" = sample ] && argument=$case/Sample/Sample.cprj
  CORVINEL_HOME=$case/home QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" bash -c '
    "$1" "$2" >"$4/corvinel.log" 2>&1 &
    app=$!
    title=$5
    window() { xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\"" "index(\$0, t) {print \$1; exit}"; }
    # Wait for the window to carry its title, then let it settle: a window
    # with a browser pane is made anew once the engine starts.
    for _ in $(seq 1 200); do
      [ -n "$(window)" ] && break
      sleep 0.1
    done
    sleep 2
    id=$(window)
    import -window "${id:-root}" "$3"
    kill "$app"; wait "$app" || true' _ \
    "$program_dir/corvinel" "$argument" "$output" "$case" "$title"
  rm -rf "$case"
  echo "wrote $output"
}

shoot_checked() {   # shoot_checked --dialogs|--editor SCALE SCREEN
  local check=$1 scale=$2 screen=$3 shots=$work/shots-$2
  mkdir -p "$shots"
  QT_SCALE_FACTOR=$scale CHECK_SCREEN=$screen "$top/tests/accessibility/run_check.sh" "$check" \
    "$program_dir/corvinel" "$top/samples/Sample" "$shots" | grep -v '^found '
  for picture in "$shots"/*.png; do
    mv "$picture" "$out/$(basename "$picture" .png)_${scale}00.png"
  done
}

unset WAYLAND_DISPLAY QT_SCALE_FACTOR
for scale in $scales; do
  screen=$((1280 * scale))x$((900 * scale))
  shoot "$scale" "$screen" "$out/main_window_${scale}00.png" サンプルヘルプ sample
  shoot "$scale" "$screen" "$out/theme_viewer_${scale}00.png" テーマビューア -devtheme
  shoot_checked --dialogs "$scale" "$screen"
  shoot_checked --editor "$scale" "$screen"
done

if $help_pictures; then
  help=$top/docs/help
  mkdir -p "$help/images"
  for name in $(LC_ALL=C grep -aho 'src="images/[^"]*\.png"' "$help"/*.db | sed 's|src="images/||; s|\.png"||' | sort -u); do
    [ -f "$out/${name}_100.png" ] || { echo "no picture $name for the help" >&2; exit 1; }
    convert "$out/${name}_100.png" -strip -colors 128 "PNG8:$help/images/$name.png"
    echo "wrote $help/images/$name.png"
  done
fi
