#!/usr/bin/env bash
# A second HTML Help build (`corvinel-build --type 0 --no-tool`) of a generated
# project: unchanged, after one topic's body changed, and after the theme's
# header changed, against cp -r of its pages into a fresh folder and against
# cp over the existing pages (what a build that rewrites every page costs).
# Warm cache, median of five.
# Usage: bench/outputs/recompile.sh [NODES] (default 10000).
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}
runs=5
project=$work/p
"$build/bench/core/generate-project" "$project" "$nodes" >/dev/null
cp -rT "$top/themes/Default" "$project/Default"


compile() {
  (cd "$project" && "$build/program/corvinel-build" Bench.cprj --type 0 --no-tool)
}

# Appends a line to the body of the topic file t<N>.db.
change_topic() {
  printf '<p>changed %s</p>\r\n' "$2" >>"$project/t$1.db"
}

# Every page changes with the theme's header.
change_header() {
  sed -i "s|<body>|<body><!-- $1 -->|" "$project/Default/header.htm"
}

compile >/dev/null
mkdir "$work/pages"
copy_files "$project" "*.htm" "$work/pages"

fresh=() overwrite=() unchanged=() one_topic=() theme=()
for run in $(seq $runs); do
  rm -rf "$work/copy"
  sync
  fresh+=("$(seconds cp -r "$work/pages" "$work/copy")")
  sync
  overwrite+=("$(seconds cp -r "$work/pages/." "$work/copy")")
  sync
  unchanged+=("$(seconds compile)")
  change_topic "$((run * 7 % nodes))" "$run"
  sync
  one_topic+=("$(seconds compile)")
  change_header "$run"
  sync
  theme+=("$(seconds compile)")
done

f=$(printf '%s\n' "${fresh[@]}" | median)
o=$(printf '%s\n' "${overwrite[@]}" | median)
u=$(printf '%s\n' "${unchanged[@]}" | median)
t=$(printf '%s\n' "${one_topic[@]}" | median)
h=$(printf '%s\n' "${theme[@]}" | median)
awk -v f="$f" -v o="$o" -v u="$u" -v t="$t" -v h="$h" -v n="$nodes" 'BEGIN {
  printf "%d topics, median of five\n", n
  printf "cp -r of the pages into a fresh folder   %.3f s\n", f
  printf "cp of the pages over the existing ones   %.3f s\n", o
  printf "second build, nothing changed            %.3f s  %.2f x fresh cp (target < 1.5)\n", u, u / f
  printf "second build, one topic changed          %.3f s  %.2f x fresh cp (target < 1.5)\n", t, t / f
  printf "second build, theme header changed       %.3f s  %.2f x cp over existing pages\n", h, h / o
}'
