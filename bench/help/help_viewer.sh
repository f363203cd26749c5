#!/usr/bin/env bash
# The help viewer on a generated compiled help of NODES pages (offscreen):
# opening it to its first page, a step from page to page through the
# contents, and the full-text search (its first run builds the index of every
# page). The project is exported by corvinel-build and compiled by chmcmd
# under the CP932 locale, as the program's build does. Three runs; every
# figure is the median of the runs.
# Usage: bench/help/help_viewer.sh [NODES] (default 10000)
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
cmake --build "$build" --target generate-project corvinel-build help-viewer-bench >/dev/null
program="$build/program"
"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
cp -rT "$top/themes/Default" "$work/p/Default"
"$program/corvinel-build" "$work/p/Bench.cprj" --export "$work/exp" >/dev/null
source_folder=$(find "$work/exp" -name Bench.hhp -printf '%h')
(cd "$source_folder" && LOCPATH="$program/locale" LC_ALL=ja_JP.CP932 chmcmd Bench.hhp >/dev/null 2>&1)
chm="$source_folder/Bench.chm"
printf "compiled help: %d pages, %.1f MiB\n" "$(ls "$source_folder"/*.htm | wc -l)" \
  "$(echo "$(stat -c %s "$chm") / 1048576" | bc -l)"

export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
unset QT_SCALE_FACTOR
cat "$chm" >/dev/null
for _ in 1 2 3; do
  "$build/bench/help/help-viewer-bench" "$chm" 40 2>/dev/null >>"$work/runs.txt"
done
for name in $(awk '{ print $1 }' "$work/runs.txt" | awk '!seen[$0]++'); do
  printf '%-20s %10s\n' "$name" "$(awk -v n="$name" '$1 == n { print $2 }' "$work/runs.txt" | median)"
done
echo "targets ($nodes pages): open to the first page < 500 ms; a page step < 50 ms;"
echo "  full-text search (the first, index included) < 1000 ms"
