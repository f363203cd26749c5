#!/usr/bin/env bash
# `cmake --install` gives a working program folder: the installed
# corvinel-build saves a copy of the sample and compiles it with chmcmd under
# the installed locale, and the translator, themes and the program's own help
# are in their places.
# With the windows built, the desktop integration lands too: the .desktop
# entry validates and runs the installed corvinel, and GLib (as a file manager
# asks it) maps *.cprj to the project MIME type and offers the entry for it,
# and offers the help viewer's entry for *.chm.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PROGRAM_DIR_UNDER_PREFIX
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
program=$work/prefix/$3
for file in corvinel-build TZuJSHelpTranslator/zujshelp locale/ja_JP.CP932/LC_CTYPE \
            Theme/Default/header.htm Corvinel.chm help/web/index.htm help/web/search.htm; do
  [ -e "$program/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

cp -r "$source/samples/Sample" "$work/Sample"
unset CORVINEL_HOME
"$program/corvinel-build" "$work/Sample/Sample.cprj" --save
(cd "$work" && "$program/corvinel-build" Sample/Sample.cprj --type 0 --workshop "$(command -v chmcmd)")
[ -s "$work/Sample/Sample.chm" ] || { echo "no Sample.chm from the installed program" >&2; exit 1; }
enum_chmLib "$work/Sample/Sample.chm" | grep -q 'Sample.hhc'

if [ ! -x "$program/corvinel" ]; then
  exit 0   # built without the windows: no desktop integration
fi
share=$work/prefix/share
entry=$share/applications/corvinel.desktop
for file in "$entry" "$share/mime/packages/corvinel-project.xml" \
            "$share/icons/hicolor/scalable/apps/corvinel.svg" \
            "$share/icons/hicolor/scalable/mimetypes/application-x-corvinel-project.svg"; do
  [ -s "$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
desktop-file-validate "$entry"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$program/corvinel\" %f" ] || { echo "wrong $exec_line" >&2; exit 1; }
viewer=$share/applications/corvinel-help-viewer.desktop
desktop-file-validate "$viewer"
exec_line=$(grep '^Exec=' "$viewer")
[ "$exec_line" = "Exec=\"$program/corvinel\" --help-viewer %f" ] ||
  { echo "wrong viewer $exec_line" >&2; exit 1; }

# What the file manager sees, through GLib's MIME and application lookups.
XDG_DATA_HOME=$work/empty XDG_DATA_DIRS=$share:/usr/share /usr/bin/python3 - <<'PY'
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
kind, _ = Gio.content_type_guess("Handbuch.cprj", None)
assert kind == "application/x-corvinel-project", kind
assert Gio.content_type_get_description(kind) != kind, "no comment for the MIME type"
apps = [a.get_id() for a in Gio.AppInfo.get_all_for_type(kind)]
assert "corvinel.desktop" in apps, apps
# The viewer offers itself for compiled help.
kind, _ = Gio.content_type_guess("Corvinel.chm", None)
assert kind == "application/vnd.ms-htmlhelp", kind
apps = [a.get_id() for a in Gio.AppInfo.get_all_for_type(kind)]
assert "corvinel-help-viewer.desktop" in apps, apps
PY

# Staged with DESTDIR, the entry names the final place, not the staging folder.
DESTDIR=$work/stage cmake --install "$build" --prefix /opt/corvinel >/dev/null
staged=$(grep '^Exec=' "$work/stage/opt/corvinel/share/applications/corvinel.desktop")
[ "$staged" = "Exec=\"/opt/corvinel/$3/corvinel\" %f" ] || { echo "staged $staged" >&2; exit 1; }
