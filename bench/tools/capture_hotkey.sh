#!/usr/bin/env bash
# From the Print Screen hot key to the capture dialog on the screen: corvinel
# runs on a copy of the sample project with NoEndCapture set (the capture tool
# is on from the start), under a private X server of 1920x1080 (xvfb-run, no
# window manager); capture_probe.py presses Ctrl+Print Screen through XTEST
# and times until the window "キャプチャーツール" is mapped, then closes it
# with Esc. Ten presses after one warm-up; the median is the figure.
# Target: under 300 ms.
# Usage: bench/tools/capture_hotkey.sh   (after building the corvinel target)
source "$(dirname "$0")/../bench_setup.sh"
mkdir -p "$work/home/Settings"
cp -r "$top/samples/Sample" "$work/"
for entry in "$build"/program/*; do
  case $(basename "$entry") in
    Settings | Setting.ini) ;;
    *) ln -s "$entry" "$work/home/" ;;
  esac
done
printf '[Option]\r\nNoEndCapture=1\r\n' >"$work/home/Setting.ini"
export CORVINEL_HOME=$work/home QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
unset WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_SCALE_FACTOR
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  /usr/bin/python3 "$(dirname "$0")/capture_probe.py" "$build/program/corvinel" \
  "$work/Sample/Sample.cprj" 10
echo "target: median < 300 ms (1920x1080 screen)"
