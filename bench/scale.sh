#!/usr/bin/env bash
# The whole project at scale: each benchmark that grows with the project, at
# each size given (default 10,000 and 100,000 topics), every figure beside its
# floor from the same run (cat of the files, cp -r of the pages). Run it on a
# quiet machine: the floors are measured alongside, but a busy one stretches
# the figures more than the floors.
#   bench/scale.sh [NODES...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for nodes in ${*:-10000 100000}; do
  echo "== $nodes topics =="
  echo "-- open and save (floor: cat of the project's files)"
  "$here/core/open_save.sh" "$nodes"
  echo "-- check (floor: the open above)"
  "$here/importer/import_check.sh" "$nodes"
  echo "-- recompile (floor: cp -r of the pages)"
  "$here/outputs/recompile.sh" "$nodes"
  echo "-- translator (floor: cp -r of the project)"
  "$here/translator/run_benchmark.sh" "$nodes"
  echo "-- start-up of the window (floor: cat of the project's files)"
  "$here/app/startup.sh" "$nodes"
done
