#!/usr/bin/env bash
# The window's responsiveness on a generated project (offscreen):
#  - build: an HTML Help build (HelpType 0) through the window's BuildRunner
#    with the real chmcmd; the time inside start() (the save and the
#    format's writers, run off the loop on a copy) on its own, and the event
#    loop's lateness under a 10 ms timer from start() until the build ends,
#    worst and 99th percentile. Target: the loop answers within 50 ms
#    throughout.
#  - tree: a QTreeView over the content tree model: expandAll(), a scroll
#    top to bottom a page at a time, and selecting 100 nodes spread through
#    the tree, each painted. Target: under 100 ms for each.
# Three runs of each after a warm-up; every figure is the median of the runs.
# Usage: bench/app/window_responsiveness.sh [NODES] (default 10000)
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
cmake --build "$build" --target generate-project window-responsiveness-bench >/dev/null
project=$("$build/bench/core/generate-project" "$work/p" "$nodes")
read_files "$work/p"
export QT_QPA_PLATFORM=offscreen
unset QT_SCALE_FACTOR
bench="$build/bench/app/window-responsiveness-bench"

# One run of a mode, its "name value" lines appended to $work/MODE.txt. A
# chmcmd that ends with an error still ran the whole build (status 3): noted,
# the figures kept.
run() {
  local status=0
  "$bench" "$1" "$project" >>"$work/$1.txt" 2>"$work/err.txt" || status=$?
  if [ "$status" = 3 ]; then
    grep -m1 'chmcmd failed' "$work/err.txt" | sed 's/;.*//; s/^/note: /' >>"$work/notes.txt"
  elif [ "$status" != 0 ]; then
    cat "$work/err.txt" >&2
    exit 1
  fi
}

for mode in tree build; do
  run "$mode" && : >"$work/$mode.txt"   # warm-up, not counted
  for _ in 1 2 3; do run "$mode"; done
  for name in $(awk '{ print $1 }' "$work/$mode.txt" | awk '!seen[$0]++'); do
    printf '%-28s %10s\n' "$name" "$(awk -v n="$name" '$1 == n { print $2 }' "$work/$mode.txt" | median)"
  done
done
[ -f "$work/notes.txt" ] && sort -u "$work/notes.txt"
echo "targets ($nodes topics): build_late_worst_ms < 50 ms;"
echo "  tree_expand_all_ms, tree_scroll_step_worst_ms, tree_select_worst_ms < 100 ms"
