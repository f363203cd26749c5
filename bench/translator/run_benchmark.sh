#!/usr/bin/env bash
# zujshelp on synthetic projects of 10,000 and 40,000 items (contents and
# index), against cp -r of the same pages. Prints the median of five runs.
#   bench/translator/run_benchmark.sh [ITEMS...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${CORVINEL_BUILD_DIR:-$top/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target zujshelp translator_make_project >/dev/null
zujshelp=$build/program/TZuJSHelpTranslator/zujshelp
make_project=$build/bench/translator/translator_make_project

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

# Seconds one command takes, its output thrown away.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'
}

printf '%8s %12s %12s %8s %14s\n' items "cp -r (s)" "zujshelp (s)" ratio "µs per item"
for items in "${@:-10000 40000}"; do
  for n in $items; do
    project=$work/p$n
    "$make_project" "$project" "$n" 3
    copy_times=()
    translate_times=()
    for _ in $(seq $runs); do
      rm -rf "$work/copy" "$work/out"
      copy_times+=("$(seconds cp -r "$project" "$work/copy")")
      translate_times+=("$(seconds "$zujshelp" "$project/Help.hhp" "" "$work/out" "html/a.htm" "bench")")
    done
    copy=$(printf '%s\n' "${copy_times[@]}" | median)
    translate=$(printf '%s\n' "${translate_times[@]}" | median)
    printf '%8d %12s %12s %8.2f %14.1f\n' "$n" "$copy" "$translate" \
      "$(echo "$translate / $copy" | bc -l)" "$(echo "$translate * 1000000 / $n" | bc -l)"
    rm -rf "$project" "$work/copy" "$work/out"
  done
done
