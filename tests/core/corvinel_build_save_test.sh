#!/usr/bin/env bash
# corvinel-build --save leaves a canonical project byte-identical and fails
# clearly on a missing project.
set -euo pipefail
tool=$1 sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$sample" "$work/p"
"$tool" "$work/p/Sample.cprj" --save >/dev/null
diff -r "$sample" "$work/p"

if "$tool" "$work/none.cprj" --save 2>"$work/err"; then
  echo "a missing project was reported as saved" >&2
  exit 1
fi
grep -q "none.cprj" "$work/err"
if "$tool" 2>/dev/null; then
  echo "no arguments was accepted" >&2
  exit 1
fi
