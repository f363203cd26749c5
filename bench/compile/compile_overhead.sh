#!/usr/bin/env bash
# The compile command's own time on a generated project of NODES topics
# (default 10000), HelpType 0 with the real chmcmd, against the time spent
# inside chmcmd itself: everything else (save, project files, pages, the
# driver) is the overhead. Usage: bench/compile/compile_overhead.sh [NODES]
source "$(dirname "$0")/../bench_setup.sh"
nodes=${1:-10000}

"$build/bench/core/generate-project" "$work/p" "$nodes" >/dev/null
cp -rT "$top/themes/Default" "$work/p/Default"  # as the new-project wizard leaves it
cat > "$work/timed-chmcmd" <<SCRIPT
#!/bin/sh
exec /usr/bin/time -f %e -o "$work/tool-seconds" /usr/bin/chmcmd "\$@"
SCRIPT
chmod +x "$work/timed-chmcmd"

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
# A first build makes every file once, as a second compile finds them.
"$build/program/corvinel-build" "$work/p/Bench.cprj" --workshop "$work/timed-chmcmd" >/dev/null

best_overhead=999 best_ratio=999
for run in 1 2 3; do
  start=$(now)
  "$build/program/corvinel-build" "$work/p/Bench.cprj" --workshop "$work/timed-chmcmd" >/dev/null
  total=$(seconds "$start" "$(now)")
  tool=$(cat "$work/tool-seconds")
  overhead=$(seconds "$tool" "$total")
  ratio=$(awk -v o="$overhead" -v t="$tool" 'BEGIN { print o / t }')
  printf 'run %d: total %.2f s, chmcmd %.2f s, overhead %.2f s = %.1f%% of chmcmd\n' \
    "$run" "$total" "$tool" "$overhead" "$(awk -v r="$ratio" 'BEGIN { print r * 100 }')"
  best_ratio=$(awk -v a="$ratio" -v b="$best_ratio" 'BEGIN { print (a < b) ? a : b }')
done

start=$(now)
"$build/program/corvinel-build" "$work/p/Bench.cprj" --save >/dev/null
save=$(seconds "$start" "$(now)")
start=$(now)
"$build/program/corvinel-build" "$work/p/Bench.cprj" --type 0 --no-tool >/dev/null
files=$(seconds "$start" "$(now)")
printf 'of which: open and save %.2f s, open and project files with pages %.2f s\n' "$save" "$files"
printf 'best overhead / chmcmd = %.1f%% (target < 15%%)\n' "$(awk -v r="$best_ratio" 'BEGIN { print r * 100 }')"
ls -l "$work/p/Bench.chm" | awk '{print "Bench.chm " $5 " bytes"}'
