#!/usr/bin/env bash
# run_check.sh [--dialogs|--editor|--read-only] PROGRAM SAMPLE_FOLDER [SHOTS_FOLDER]: runs
# check_main_window.py (or with --dialogs check_dialogs.py, with --editor
# check_editor.py, with --read-only check_read_only.py) in a private
# desktop session: an X server (xvfb-run), a session bus (dbus-run-session),
# on which the accessibility bus and its registry start on demand. Both
# runners stop what they started when the check ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=check_main_window.py
case "${1:-}" in
  --dialogs) check=check_dialogs.py; shift ;;
  --editor) check=check_editor.py; shift ;;
  --read-only) check=check_read_only.py; shift ;;
  --help-viewer) check=check_help_viewer.py; shift ;;  # PROGRAM HELP.chm [SHOTS_FOLDER]
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
# Fresh per-user folders, so no desktop settings or caches of this machine leak in.
export XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/config
export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
case "${LANG:-}" in *UTF-8*|*utf8*) ;; *) export LANG=C.UTF-8 ;; esac
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS LC_ALL
exec xvfb-run -a -s "-screen 0 ${CHECK_SCREEN:-1280x900}x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 "$here/$check" "$@"
