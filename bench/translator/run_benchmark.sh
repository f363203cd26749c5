#!/usr/bin/env bash
# zujshelp on synthetic projects of 10,000 and 40,000 items (contents and
# index), against cp -r of the same pages. Prints the median of five runs.
#   bench/translator/run_benchmark.sh [ITEMS...]
source "$(dirname "$0")/../bench_setup.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target zujshelp translator_make_project >/dev/null
zujshelp=$build/program/TZuJSHelpTranslator/zujshelp
make_project=$build/bench/translator/translator_make_project

runs=5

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
