#!/usr/bin/env bash
# `cmake --install` gives a working program folder: the installed
# corvinel-build saves a copy of the sample and compiles it with chmcmd under
# the installed locale, and the translator and themes are in their places.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PROGRAM_DIR_UNDER_PREFIX
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
program=$work/prefix/$3
for file in corvinel-build TZuJSHelpTranslator/zujshelp locale/ja_JP.CP932/LC_CTYPE \
            Theme/Default/header.htm; do
  [ -e "$program/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

cp -r "$source/samples/Sample" "$work/Sample"
unset CORVINEL_HOME
"$program/corvinel-build" "$work/Sample/Sample.cprj" --save
(cd "$work" && "$program/corvinel-build" Sample/Sample.cprj --type 0 --workshop "$(command -v chmcmd)")
[ -s "$work/Sample/Sample.chm" ] || { echo "no Sample.chm from the installed program" >&2; exit 1; }
enum_chmLib "$work/Sample/Sample.chm" | grep -q 'Sample.hhc'
