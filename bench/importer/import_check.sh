#!/usr/bin/env bash
# Import of a compiled help and of its HTML Help Workshop project, and the
# project check, on a generated project: exported, compiled by chmcmd under
# the CP932 locale, imported by corvinel-build --import (best of three, each
# into a fresh folder), then checked (the check alone, best of nine, and the
# whole corvinel-build --check with the project's loading).
# Usage: bench/importer/import_check.sh [NODES] (default 10000).
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
program="$build/program"
"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
cp -rT "$top/themes/Default" "$work/p/Default"
"$program/corvinel-build" "$work/p/Bench.cprj" --export "$work/exp" >/dev/null
source_folder=$(find "$work/exp" -name Bench.hhp -printf '%h')

start=$(date +%s.%N)
(cd "$source_folder" && LOCPATH="$program/locale" LC_ALL=ja_JP.CP932 chmcmd Bench.hhp >/dev/null 2>&1)
end=$(date +%s.%N)
printf "chmcmd of %d pages %.2f s (%.1f MiB)\n" "$(find "$source_folder" -maxdepth 1 -name "*.htm" | wc -l)" \
  "$(echo "$end - $start" | bc -l)" "$(echo "$(stat -c %s "$source_folder/Bench.chm") / 1048576" | bc -l)"

best_import() {
  local source=$1 best=999 took
  for run in 1 2 3; do
    took=$(seconds "$program/corvinel-build" --import "$source" "$work/imported-$run")
    best=$(echo "$took" | awk -v b="$best" '{print ($1 < b) ? $1 : b}')
  done
  echo "$best"
  rm -rf "$work"/imported-*
}
printf "import .chm %.2f s (target < 10)\n" "$(best_import "$source_folder/Bench.chm")"
printf "import .hhp %.2f s\n" "$(best_import "$source_folder/Bench.hhp")"

"$build/bench/importer/check-bench" "$work/p/Bench.cprj" 9
set +e
whole=$(seconds "$program/corvinel-build" "$work/p/Bench.cprj" --check 2>/dev/null)
set -e
printf "corvinel-build --check (loading included) %.2f s (target for the check < 1)\n" "$whole"
