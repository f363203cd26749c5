#!/usr/bin/env bash
# The editor workspace on a generated project (offscreen, the real engine):
# opening a 50 KiB topic, edit -> source -> edit, key to frame in it, and the
# memory of the program and the engine while OPENS topics spread through the
# project open one after another. Three runs after a warm-up; every figure is
# the median of the runs.
# Usage: bench/editor/editor.sh [NODES] [OPENS] (default 10000 topics, 1000 opened)
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
opens=${2:-1000}
cmake --build "$build" --target generate-project editor-bench >/dev/null
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_SCALE_FACTOR

for run in 0 1 2 3; do
  rm -rf "$work/p"
  project=$("$build/bench/core/generate-project" "$work/p" "$nodes")
  "$build/bench/editor/editor-bench" "$project" "$opens" >"$work/run.txt" 2>"$work/err.txt" || {
    cat "$work/err.txt" >&2
    exit 1
  }
  [ "$run" = 0 ] || cat "$work/run.txt" >>"$work/all.txt"   # the first is a warm-up
done
for name in $(awk '{ print $1 }' "$work/all.txt" | awk '!seen[$0]++'); do
  printf '%-28s %10s\n' "$name" "$(awk -v n="$name" '$1 == n { print $2 }' "$work/all.txt" | median)"
done
echo "targets: first_open_ms < 500 ms, later_open_ms < 100 ms; open_50k_ms, switch_ms < 300 ms; key_to_frame_worst_ms, tag_to_frame_worst_ms < 50 ms;"
echo "  replace_all_source_ms, replace_all_edit_ms < 200 ms; link_dialog_ms < 300 ms;"
echo "  rss_at_end_mib no more than rss_after_first_tenth_mib plus noise; temp_pages_left 0"
