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

# A contents file another editor saved as UTF-16 is reported with its name and
# never saved over.
iconv -f CP932 -t UTF-16 "$sample/Contents.tdb" >"$work/p/Contents.tdb"
cp "$work/p/Contents.tdb" "$work/utf16"
if "$tool" "$work/p/Sample.cprj" --save >/dev/null 2>"$work/err"; then
  echo "a UTF-16 Contents.tdb was saved over" >&2
  exit 1
fi
grep -q "Contents.tdb" "$work/err"
cmp "$work/p/Contents.tdb" "$work/utf16"
