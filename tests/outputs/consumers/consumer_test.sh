#!/usr/bin/env bash
# Builds a project's output files with corvinel-build and hands them to the
# real consumer:
#   consumer_test.sh chm|javahelp|help2 PROJECT_DIR|generated:N
# Environment: CORVINEL_BUILD (the corvinel-build program), THEMES (themes/),
# LOCALE_DIR (the build's locale folder), GENERATE_PROJECT (the generator).
set -euo pipefail
# Byte-wise text tools: the project files are Shift_JIS.
export LC_ALL=C
consumer=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Shift_JIS bytes of UTF-8 text, as hexadecimal, for searching binary files.
hex_of() { od -An -tx1 -v | tr -d ' \n'; }
contains_bytes() {  # FILE, then the bytes on standard input
  local needle
  needle=$(hex_of)
  hex_of < "$1" | grep -q "$needle"
}

project=$work/project
if [[ $source == generated:* ]]; then
  "$GENERATE_PROJECT" "$project" "${source#generated:}" > /dev/null
else
  cp -r "$source" "$project"
fi
[ -d "$project/Default" ] || cp -r "$THEMES/Default" "$project/Default"
cprj=$(ls "$project"/*.cprj)
name=$(basename "$cprj" .cprj)

# Compiles the HTML Help Workshop project in a folder with chmcmd and looks
# inside the .chm; the titles expected come from the project.
compile_chm() {
  local folder=$1
  # chmcmd opens a page by the Shift_JIS bytes of its name in the project
  # file, and the pages on disk have UTF-8 names: give each Japanese page a
  # second, Shift_JIS name. (A trail byte 0x5C would read as a folder
  # separator to chmcmd; such a name cannot be compiled on Linux.)
  for page in "$folder"/*.htm; do
    file=$(basename "$page")
    if grep -q '[^ -~]' <<< "$file"; then
      sjis_name=$(printf '%s' "$file" | iconv -f UTF-8 -t CP932)
      [[ $sjis_name != *\\* ]] || fail "$file has a 0x5C byte in Shift_JIS"
      ln "$page" "$folder/$sjis_name"
    fi
  done
  (cd "$folder" && LOCPATH="$LOCALE_DIR" LC_ALL=ja_JP.CP932 chmcmd "$name.hhp") > "$work/log" 2>&1 \
    || { cat "$work/log"; fail "chmcmd ended with status $?"; }
  if grep -Eiq 'warning|corrupt|exception|error' "$work/log"; then
    cat "$work/log"
    fail "chmcmd complained"
  fi
  [ -s "$folder/$name.chm" ] || fail "no $name.chm"
  enum_chmLib "$folder/$name.chm" > "$work/inside"
  # Every page of the file list is inside.
  pages=$(tr -d '\r' < "$folder/$name.hhp" | sed -n '/^\[FILES\]/,/^$/p' | grep '\.htm$' | grep -v '\\' || true)
  [ -n "$pages" ] || fail "no pages listed"
  for page in $pages; do
    grep -q "[[:space:]]/$page\$" "$work/inside" || fail "$page is not inside $name.chm"
  done
  # The window keeps its contents and index files (a quote in the title must not shift them).
  chmls printwindows "$folder/$name.chm" > "$work/windows"
  grep -q "TOC File *: $name.hhc " "$work/windows" || { cat "$work/windows"; fail "window lost its contents file"; }
  # The contents and index carry the Japanese titles and keywords, the
  # binary index in UTF-16 (question marks if the locale was wrong).
  extract_chmLib "$folder/$name.chm" "$work/extracted" > /dev/null
  # (The first Japanese ones without markup characters, which the sitemaps escape.)
  title=$(sed -n 's/^1://p' "$project/Contents.tdb" | tr -d '\r' | grep '[^ -~]' | grep -v '[&<>"]' | head -1)
  keyword=$(sed -n 's/^2://p' "$project/Contents.tdb" | tr -d '\r' | grep '[^ -~]' | grep -v '[&<>"]' | tail -1)
  printf '%s' "$title" | contains_bytes "$work/extracted/$name.hhc" || fail "contents lack the first title"
  printf '%s' "$keyword" | contains_bytes "$work/extracted/$name.hhk" || fail "index lacks a keyword"
  printf '%s' "$keyword" | iconv -f CP932 -t UTF-16LE | contains_bytes "$work/extracted/\$WWKeywordLinks/BTree" \
    || fail "the binary index lacks the keyword in Unicode"
  echo "$name.chm: $(wc -w <<< "$pages") pages, contents and index in Japanese"
}

case $consumer in
  chm)
    "$CORVINEL_BUILD" "$cprj" --type 0 --no-tool > /dev/null
    compile_chm "$project"
    ;;
  export)
    # The export command: a self-contained project in DIR/Title, created with
    # its parents, without the project's own data, that compiles as it is.
    "$CORVINEL_BUILD" "$cprj" --export "$work/out/deeper" > /dev/null
    title=$(sed -n 's/^Title=//p' "$cprj" | tr -d '\r' | iconv -f CP932 -t UTF-8)
    target=$work/out/deeper/$title
    [ -f "$target/$name.hhp" ] && [ -f "$target/Default/header.htm" ] || fail "nothing exported to $target"
    ! ls "$target" | grep -Eiq '\.(db|tdb|cprj|tag)$' || fail "the project's own data was exported"
    compile_chm "$target"
    ;;
  javahelp)
    "$CORVINEL_BUILD" "$cprj" --type 1 --no-tool > /dev/null
    xmllint --noout --nonet "$project/${name}JHS.hs" "$project/${name}JMap.jhm" \
      "$project/${name}JToc.xml" "$project/${name}JIndex.xml" 2> "$work/xmllint" || true
    [ ! -s "$work/xmllint" ] || { cat "$work/xmllint"; fail "JavaHelp files are not well-formed"; }
    LC_ALL=C.UTF-8 java -Djava.awt.headless=true -cp /usr/share/java/jh.jar "$(dirname "$0")/JavaHelpCheck.java" \
      "$project/${name}JHS.hs" > "$work/report" || { cat "$work/report"; fail "JavaHelp refused the set"; }
    # Every item that names a target kept it: as many as the files name.
    toc_targets=$(grep -c 'tocitem .*target=' "$project/${name}JToc.xml" || true)
    index_targets=$(grep -c 'indexitem .*target=' "$project/${name}JIndex.xml" || true)
    [ "$(grep -c $'^toc\t[^\t]*\t[^\t]*\t.' "$work/report" || true)" = "$toc_targets" ] || { cat "$work/report"; fail "contents targets lost"; }
    [ "$(grep -c $'^index\t[^\t]*\t[^\t]*\t.' "$work/report" || true)" = "$index_targets" ] || { cat "$work/report"; fail "index targets lost"; }
    keyword=$(sed -n 's/^2://p' "$project/Contents.tdb" | tail -1 | tr -d '\r' | iconv -f CP932 -t UTF-8)
    grep -qF "$keyword" "$work/report" || { cat "$work/report"; fail "keyword $keyword not read"; }
    echo "${name}JHS.hs: $(grep -c '^toc' "$work/report") contents and $(grep -c '^index' "$work/report") index items"
    ;;
  help2)
    "$CORVINEL_BUILD" "$cprj" --type 2 --no-tool > /dev/null
    files=("$project/$name.HxC" "$project/$name.HxT" "$project/$name.HxK" "$project/NamedURLIndex.HxK" "$project/$name.HxF")
    xmllint --noout --nonet "${files[@]}" 2> "$work/xmllint" || true
    [ ! -s "$work/xmllint" ] || { cat "$work/xmllint"; fail "Help 2 files are not well-formed"; }
    echo "${#files[@]} Help 2 files well-formed"
    ;;
  *)
    fail "unknown consumer $consumer"
    ;;
esac
