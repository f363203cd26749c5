#!/usr/bin/env bash
# Opening and saving a generated project against `cat` of the same files, on
# a warm cache. Usage: bench/core/open_save.sh [NODES] (default 10000).
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
# A first save makes the project canonical; later saves are of an unchanged project.
"$build/program/corvinel-build" "$work/p/Bench.cprj" --save >/dev/null
read_files "$work/p"
best_cat=999
for _ in 1 2 3 4 5; do
  start=$(date +%s.%N)
  read_files "$work/p" "*.db"; read_files "$work/p" Contents.tdb
  end=$(date +%s.%N)
  best_cat=$(echo "$end - $start" | bc -l | awk -v b="$best_cat" '{print ($1 < b) ? $1 : b}')
done
bytes=$(du -sb "$work/p" | cut -f1)
result=$("$build/bench/core/open-save-bench" "$work/p/Bench.cprj" 5)
echo "$result"
open=$(echo "$result" | awk '/^open/ {print $2}')
save=$(echo "$result" | awk '/^save/ {print $2}')
peak=$(echo "$result" | awk '/^peak/ {print $2}')
awk -v c="$best_cat" -v o="$open" -v s="$save" -v p="$peak" -v b="$bytes" 'BEGIN {
  printf "cat %.4f s\nproject bytes %.1f MiB\n", c, b / 1048576
  printf "open / cat = %.2f (target < 2, aim 1.5)\n", o / c
  printf "save / open = %.2f (target < 2)\n", s / o
  printf "peak / (2 x bytes + 30 MiB) = %.2f (target < 1)\n", p * 1024 / (2 * b + 30 * 1048576)
}'
