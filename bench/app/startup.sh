#!/usr/bin/env bash
# Start-up of the corvinel window on a generated project: from process start
# until the window shows the project (mapped, titled with the project's Title,
# so the content tree holds its nodes) and its event loop is idle again
# (its CPU time stops growing). Measured from outside under a private X server
# (xvfb-run, no window manager) by startup_probe.py, so the program runs
# unchanged and without the accessibility bridge. Five runs on a warm cache
# after one warm-up run; the median is the figure, beside its floor: cat of
# the project's files (warm), as the window reads each of them once.
# Target: 1.5 s for 10,000 topics, and within 1.5x the floor at any size.
# Usage: bench/app/startup.sh [NODES] (default 10000)
source "$(dirname "$0")/../bench_setup.sh"
here=$top/bench/app
nodes=${1:-10000}
"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
project=$(ls "$work"/p/*.cprj)
read_files "$work/p"
floors=()
for _ in 1 2 3 4 5; do
  floors+=("$(seconds read_files "$work/p")")
done
floor=$(printf '%s\n' "${floors[@]}" | median)
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_SCALE_FACTOR
xvfb-run -a -s "-screen 0 1280x900x24 -nolisten tcp" bash -c '
  "$1" "$2" "$3" "$4" 1 >/dev/null
  "$1" "$2" "$3" "$4" 5' _ /usr/bin/python3 "$here/startup_probe.py" "$build/program/corvinel" "$project"
echo "floor: cat of the project's files $floor s (median of five)"
echo "target: median idle < 1.5 s ($nodes topics) and < 1.5 x the floor"
