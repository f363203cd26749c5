#!/usr/bin/env bash
# Renders one page of every shipped theme to docs/themes/<theme>.png with
# headless Chromium: a small Japanese project is exported through each theme
# by corvinel-build, and its middle topic (with previous and next links) is shot.
#   docs/themes/render_themes.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${CORVINEL_BUILD_DIR:-$top/build}}
corvinel_build=$build/program/corvinel-build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }

project=$work/Demo
mkdir -p "$project"
sjis > "$project/Contents.tdb" <<'TDB'
!!!
0:0
1:操作ガイド
2:操作ガイド
3:guide.db
4:IDH_HELP1
5:0
6:0
7:10001
8:0
9:0
!!!!
!!!
0:1
1:はじめに
2:はじめに
3:intro.db
4:IDH_HELP2
5:1
6:8
7:10002
8:0
9:0
!!!!
!!!
0:1
1:プロジェクトを作る
2:プロジェクト
3:create.db
4:IDH_HELP3
5:1
6:8
7:10003
8:0
9:0
!!!!
!!!
0:1
1:ヘルプを出力する
2:出力
3:output.db
4:IDH_HELP4
5:1
6:8
7:10004
8:0
9:0
!!!!
TDB
for topic in guide intro output; do printf '[Info]\r\n[Date]\r\n<p>…</p>\r\n' > "$project/$topic.db"; done
sjis > "$project/create.db" <<'BODY'
[Info]
[Date]
<p>新しいヘルプは「新規プロジェクト」から始めます。ウィザードでタイトル、著作権表示、Web サイトを入力し、
ページの見た目を決めるテーマを選ぶと、プロジェクトのフォルダが作られます。</p>
<h2>手順</h2>
<ol>
<li>メニューの「ファイル」から「新規プロジェクト」を選びます。</li>
<li>タイトルとプロジェクトファイル名を入力して「次へ」を押します。</li>
<li>一覧からテーマを選び、プレビューで見た目を確かめます。</li>
<li>「完了」を押すと、プロジェクトが開きます。</li>
</ol>
<h3>入力する項目</h3>
<table>
<tr><th>項目</th><th>内容</th></tr>
<tr><td>タイトル</td><td>ヘルプの題名。各ページの見出しに使われます。</td></tr>
<tr><td>著作権情報</td><td>ページの下に表示されます。</td></tr>
<tr><td>Web サイト</td><td>作者のページへのリンクになります。</td></tr>
</table>
<dl>
<dt>ヒント</dt>
<dd>テーマは後から「スキンの切り替え」でいつでも変更できます。</dd>
</dl>
BODY

for theme_dir in "$top"/themes/*/; do
  theme=$(basename "$theme_dir")
  rm -rf "${project:?}"/*/ "$project"/*.htm
  cp -r "$theme_dir" "$project/$theme"
  {
    echo "[Project]"
    echo "Title=Corvinel ユーザーガイド"
    echo "Theme=$theme"
    echo "Copyright=Copyright (C) 2026 Corvinel Project"
    echo "Web=https://corvinel.example.org/"
  } | sjis > "$project/Demo.cprj"
  # The date in the Japanese long form, from the build's own CP932 locale.
  env -u LC_ALL LC_TIME=ja_JP.CP932 LOCPATH="$build/program/locale" \
    "$corvinel_build" "$project/Demo.cprj" --type 0 --no-tool > /dev/null
  profile=$(mktemp -d -p "$work")
  /usr/lib/chromium/chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
    --hide-scrollbars --window-size=860,860 --screenshot="$top/docs/themes/$theme.png" \
    "file://$project/create.htm" 2> /dev/null
  echo "docs/themes/$theme.png"
done
