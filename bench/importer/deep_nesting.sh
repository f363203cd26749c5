#!/usr/bin/env bash
# Import of a Workshop project whose contents and index nest LEVELS deep
# (each item inside the one before), for a few depths: the time should grow
# with the file's size, not with its square.
# Usage: bench/importer/deep_nesting.sh [LEVELS...] (default 16000 50000 100000).
source "$(dirname "$0")/../bench_setup.sh"
program="$build/program"
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(16000 50000 100000)

# LEVELS nested items, each named PREFIX and its number, all on one page.
nested_sitemap() {
  local count=$1 prefix=$2 page=$3
  awk -v n="$count" -v p="$prefix" -v page="$page" 'BEGIN {
    for (i = 0; i < n; i++)
      printf "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"%s%d\">" \
             "<param name=\"Local\" value=\"%s\"></OBJECT>\n", p, i, page
    for (i = 0; i < n; i++) print "</UL>"
  }'
}

for count in "${levels[@]}"; do
  source_folder="$work/deep-$count"
  mkdir -p "$source_folder"
  printf '<html><body>p</body></html>' >"$source_folder/p.htm"
  printf '<html><body>q</body></html>' >"$source_folder/q.htm"
  nested_sitemap "$count" P p.htm >"$source_folder/deep.hhc"
  nested_sitemap "$count" k q.htm >"$source_folder/deep.hhk"
  printf '[OPTIONS]\r\nContents file=deep.hhc\r\nIndex file=deep.hhk\r\n[FILES]\r\nq.htm\r\n' \
    >"$source_folder/deep.hhp"
  took=$(seconds "$program/corvinel-build" --import "$source_folder/deep.hhp" "$work/out-$count")
  printf "import of %d levels %.2f s\n" "$count" "$took"
  rm -rf "$work/out-$count"
done
