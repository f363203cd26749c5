#!/usr/bin/env bash
# Both command-line programs keep the usual conventions: --help and --version
# answer on standard output with status 0, errors go to standard error with a
# non-zero status, 2 for a command line that does not fit.
# Usage: command_line_conventions.sh CORVINEL_BUILD ZUJSHELP VERSION
set -euo pipefail
corvinel_build=$1
zujshelp=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0

# expect STATUS STDOUT_TEXT STDERR_TEXT PROGRAM ARGUMENT...: an empty text
# means that stream stays empty; any other text is looked for in the stream.
expect() {
  local status=$1 out=$2 err=$3
  shift 3
  local actual=0
  "$@" >"$work/out" 2>"$work/err" || actual=$?
  local what="${*##*/}"
  check_stream() {
    if [ -z "$2" ]; then
      [ ! -s "$1" ] || { echo "$what: $3 not empty: $(cat "$1")"; return 1; }
    else
      grep -qF -- "$2" "$1" || { echo "$what: $3 lacks '$2': $(cat "$1")"; return 1; }
    fi
  }
  if [ "$actual" -ne "$status" ]; then
    echo "$what: status $actual, expected $status"
    failures=$((failures + 1))
  fi
  check_stream "$work/out" "$out" "standard output" || failures=$((failures + 1))
  check_stream "$work/err" "$err" "standard error" || failures=$((failures + 1))
}

expect 0 "使い方: corvinel-build PROJECT.cprj" "" "$corvinel_build" --help
expect 0 "corvinel-build (Corvinel) $version" "" "$corvinel_build" --version
expect 2 "" "知らないオプションです: --colour" "$corvinel_build" --colour
expect 2 "" "プロジェクトファイルを指定してください" "$corvinel_build"
expect 1 "" "$work/none.cprj: プロジェクトファイルが見つかりません" "$corvinel_build" "$work/none.cprj"

expect 0 "TZuJavaScriptHelp Translatorの使い方" "" "$zujshelp" --help
expect 0 "zujshelp (Corvinel) $version" "" "$zujshelp" --version
expect 2 "" "知らないオプションです: --colour" "$zujshelp" --colour
# A project that is not there: the usage, and the error with a failing status.
expect 1 "TZuJavaScriptHelp Translatorの使い方" "$work/none.hhp: HHP ファイルが見つかりません" \
  "$zujshelp" "$work/none.hhp"
expect 2 "TZuJavaScriptHelp Translatorの使い方" "" "$zujshelp"
# An error of the conversion itself: no output folder given. The progress
# stays on standard output, the error goes to standard error.
printf '[OPTIONS]\r\nContents file=book.hhc\r\n' >"$work/book.hhp"
touch "$work/book.hhc"
expect 1 "変換作業終了" "ディレクトリを作成できません" "$zujshelp" "$work/book.hhp" "" ""

[ "$failures" -eq 0 ]
