#!/usr/bin/env bash
# zujshelp on synthetic projects of 10,000 and 40,000 items (contents and
# index), against cp -r of the same pages, then with --search: its extra time,
# the index's size against the pages', and queries timed in Chromium (from the
# search to the drawn list, as search.htm records it). Medians of seven runs.
# Each size twice: manual-like Japanese text, and random kanji words (far
# more distinct character pairs than a real text: the index's worst case).
#   bench/translator/run_benchmark.sh [ITEMS...]
source "$(dirname "$0")/../bench_setup.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j 2 --target zujshelp translator_make_project >/dev/null
zujshelp=$build/program/TZuJSHelpTranslator/zujshelp
make_project=$build/bench/translator/translator_make_project
chromium=${CHROMIUM:-/usr/bin/chromium}

runs=7

# The milliseconds search.htm?q=QUERY took to search and draw, in headless Chromium.
query_ms() {
  local profile
  profile=$(mktemp -d)
  "$chromium" --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
    --dump-dom "file://$1/search.htm?q=$2" 2>/dev/null |
    sed -n 's/.*data-milliseconds="\([0-9.]*\)".*/\1/p'
  rm -rf "$profile"
}

printf '%8s %-7s %12s %12s %12s %9s %13s\n' items text "cp -r (s)" "zujshelp (s)" "--search (s)" "+search" "index/pages"
for n in ${*:-10000 40000}; do
  for text in manual random; do
    project=$work/p$n
    "$make_project" "$project" "$n" 3 "$text"
    copy_times=()
    translate_times=()
    search_times=()
    # Each command starts with the files of the one before written out: the
    # kernel writing them back meanwhile would land on whichever runs next.
    # The two translations take turns at going first.
    translate() {
      sync
      translate_times+=("$(seconds "$zujshelp" "$project/Help.hhp" "" "$work/out" "html/a.htm" "bench")")
    }
    search() {
      sync
      search_times+=("$(seconds "$zujshelp" --search "$project/Help.hhp" "" "$work/search" "html/a.htm" "bench")")
    }
    for run in $(seq $runs); do
      rm -rf "$work/copy" "$work/out" "$work/search"
      sync
      copy_times+=("$(seconds cp -r "$project" "$work/copy")")
      if (( run % 2 )); then translate; search; else search; translate; fi
    done
    copy=$(printf '%s\n' "${copy_times[@]}" | median)
    translate=$(printf '%s\n' "${translate_times[@]}" | median)
    search=$(printf '%s\n' "${search_times[@]}" | median)
    pages=$(du -sb "$work/search/html" | cut -f1)
    index=$(stat -c %s "$work/search/search_index.js")
    printf '%8d %-7s %12s %12s %12s %8.0f%% %12.0f%%\n' "$n" "$text" "$copy" "$translate" "$search" \
      "$(echo "($search - $translate) * 100 / $translate" | bc -l)" "$(echo "$index * 100 / $pages" | bc -l)"
    # Two single characters (the commonest and a common one), two and four
    # characters, a Latin word's start.
    for query in %E3%81%AE %E6%9B%B8 %E7%94%BB%E9%9D%A2 %E8%A1%A8%E7%A4%BA%E8%A8%AD%E5%AE%9A cor; do
      times=()
      for _ in $(seq 3); do times+=("$(query_ms "$work/search" "$query")"); done
      printf '         query %-24s %8s ms\n' "$query" "$(printf '%s\n' "${times[@]}" | median)"
    done
    rm -rf "$project" "$work/copy" "$work/out" "$work/search"
  done
done
