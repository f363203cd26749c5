#!/usr/bin/env bash
# The Debian package: cpack builds corvinel_<version>_<arch>.deb, its fields
# declare the dependencies, and unpacked into a scratch root (dpkg -x) the
# programs run from /usr/bin for a user who cannot write the program folder:
# `corvinel-build --save` and a type-0 build, with the tool path taken from
# the user's own ~/.config/corvinel/Setting.ini and nothing written under usr/.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >cpack.log 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/package/corvinel_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/package")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = corvinel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
field Depends | grep -q 'libc6 (>=' || fail "no shlibs dependencies: $(field Depends)"
field Recommends | grep -q 'fp-utils' || fail "Recommends: $(field Recommends)"
field Suggests | grep -q 'jdk' || fail "Suggests: $(field Suggests)"

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/lib/corvinel
with_gui=false
[ -e "$program/corvinel" ] && with_gui=true
expected=(usr/bin/corvinel-build usr/bin/zujshelp
          usr/lib/corvinel/corvinel-build usr/lib/corvinel/TZuJSHelpTranslator/zujshelp
          usr/lib/corvinel/locale/ja_JP.CP932/LC_CTYPE usr/lib/corvinel/Theme/Default/header.htm
          usr/share/man/man1/corvinel-build.1.gz usr/share/man/man1/zujshelp.1.gz
          usr/share/man/ja/man1/corvinel-build.1.gz usr/share/man/ja/man1/zujshelp.1.gz)
if $with_gui; then
  expected+=(usr/bin/corvinel usr/share/man/man1/corvinel.1.gz usr/share/man/ja/man1/corvinel.1.gz
             usr/share/applications/corvinel.desktop usr/share/mime/packages/corvinel-project.xml
             usr/share/applications/corvinel-help-viewer.desktop
             usr/share/icons/hicolor/scalable/apps/corvinel.svg)
  field Depends | grep -q 'libqt6widgets6' || fail "Qt not in Depends: $(field Depends)"
  # The editor's pages run in QtWebEngineProcess (the engine's shlibs name it).
  field Depends | grep -q 'libqt6webenginecore6-bin' ||
    fail "the editor's engine process not in Depends: $(field Depends)"
  grep -qx 'Exec="/usr/lib/corvinel/corvinel" %f' "$root/usr/share/applications/corvinel.desktop" ||
    fail "the menu entry does not start /usr/lib/corvinel/corvinel"
fi
for file in "${expected[@]}"; do
  [ -e "$root/$file" ] || fail "not in the package: $file"
done
zcat "$root/usr/share/man/ja/man1/corvinel-build.1.gz" | grep -q '終了ステータス' ||
  fail "the Japanese manual page is not Japanese"

# As installed, the program folder belongs to root and its user cannot write
# it. Run as root, the programs run as nobody for that.
chmod -R a-w "$root/usr"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
home=$work/home
mkdir -p "$home/.config/corvinel"
printf '[Option]\r\nWorkShop=%s\r\n' "$(command -v chmcmd)" >"$home/.config/corvinel/Setting.ini"
cp -r "$source/samples/Sample" "$home/Sample"
chmod 755 "$work"
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$home"
before=$(find "$root" -printf '%p %s %T@\n' | sort)

run() {
  (cd "$home" && env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=C.UTF-8 "${as_user[@]}" "$@")
}
run "$root/usr/bin/corvinel-build" --version | grep -qx "corvinel-build (Corvinel) $version" ||
  fail "corvinel-build --version"
run "$root/usr/bin/corvinel-build" Sample/Sample.cprj --save
run "$root/usr/bin/corvinel-build" Sample/Sample.cprj --type 0 ||
  fail "the type-0 build with the user's Setting.ini failed"
[ -s "$home/Sample/Sample.chm" ] || fail "no Sample.chm from the packaged program"
enum_chmLib "$home/Sample/Sample.chm" | grep -q 'Sample.hhc' || fail "Sample.chm has no contents"
# In the C locale the pages' "last updated" date is the ISO one.
grep -rlq --include='*.htm' "$(date +%F)" "$home/Sample" || fail "no ISO date in the pages"

after=$(find "$root" -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the packaged tree changed: $(diff <(echo "$before") <(echo "$after"))"
echo "package $(basename "$deb"): $(field Depends)"
