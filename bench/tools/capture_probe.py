"""Times corvinel's capture hot key: Ctrl+Print Screen to the capture dialog shown.

Usage (Debian's python3 with python3-xlib, inside an X server with no window manager, e.g.
under xvfb-run): capture_probe.py PROGRAM PROJECT.cprj RUNS

The program must start with the capture tool on (NoEndCapture in its Setting.ini). Once its
window shows the project and it is idle, each run presses Ctrl+Print Screen through XTEST,
polls the X server every millisecond for a mapped window titled "キャプチャーツール", then
presses Esc and waits until the window is gone. One warm-up press is not counted.
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

# The start-up probe's way of reading a project's title and finding its window.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from startup_probe import project_title, window_titled as mapped_window  # noqa: E402

DIALOG = "キャプチャーツール"


def wait_until(condition, timeout, what):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(0.001)
    return time.monotonic()


def press(d, *names):
    codes = [d.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
    for code in codes:
        xtest.fake_input(d, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, code)
    d.sync()


def one_press(d):
    start = time.monotonic()
    press(d, "Control_L", "Print")
    shown = wait_until(lambda: mapped_window(d, DIALOG) is not None, 10, "the capture dialog")
    time.sleep(0.2)  # painted and waiting for input
    press(d, "Escape")
    wait_until(lambda: mapped_window(d, DIALOG) is None, 10, "the dialog to close")
    time.sleep(0.2)
    return shown - start


def main(program, project, runs):
    d = display.Display()
    process = subprocess.Popen([program, project], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=dict(os.environ))
    try:
        title = project_title(project)
        wait_until(lambda: mapped_window(d, title) is not None, 60, "the main window")
        time.sleep(1.0)  # settled
        one_press(d)
        times = []
        for n in range(runs):
            seconds = one_press(d)
            times.append(seconds)
            print(f"run {n + 1}: {seconds * 1000:.1f} ms", flush=True)
        print(f"median {statistics.median(times) * 1000:.1f} ms, worst {max(times) * 1000:.1f} ms")
    finally:
        process.terminate()
        process.wait(timeout=10)
        d.close()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
