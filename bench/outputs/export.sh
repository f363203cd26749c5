#!/usr/bin/env bash
# The page export of a generated project into its own folder against `cp -r`
# of the pages it writes, the three writers against the export, and the
# previous/next navigation's growth. Warm cache, best of nine; both the
# export and cp -r write new files onto a quiet disk.
# Usage: bench/outputs/export.sh [NODES] (default 10000).
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
cp -rT "$top/themes/Default" "$work/p/Default"

result=$("$build/bench/outputs/outputs-bench" "$work/p/Bench.cprj" 9)
echo "$result"

# The floor: copying the bytes of the pages just written.
mkdir "$work/pages"
copy_files "$work/p" "*.htm" "$work/pages"
read_files "$work/pages"
best_cp=999
for _ in 1 2 3 4 5 6 7 8 9; do
  rm -rf "$work/copy"
  sync
  start=$(date +%s.%N)
  cp -r "$work/pages" "$work/copy"
  end=$(date +%s.%N)
  best_cp=$(echo "$end - $start" | bc -l | awk -v b="$best_cp" '{print ($1 < b) ? $1 : b}')
done
bytes=$(du -cb "$work"/pages | tail -1 | cut -f1)
export_time=$(echo "$result" | awk '/^export/ {print $2}')
writers=$(echo "$result" | awk '/^writers/ {print $2}')
awk -v c="$best_cp" -v e="$export_time" -v w="$writers" -v b="$bytes" -v n="$(ls "$work/pages" | wc -l)" 'BEGIN {
  printf "cp -r of %d pages (%.1f MiB) %.4f s\n", n, b / 1048576, c
  printf "export / cp -r = %.2f (target < 1.5)\n", e / c
  printf "writers / export = %.3f (target < 0.10)\n", w / e
}'
