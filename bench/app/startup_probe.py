"""Times corvinel from process start to its window showing the project, idle.

Usage (Debian's python3 with python3-xlib, inside an X server with no window
manager, e.g. under xvfb-run): startup_probe.py PROGRAM PROJECT.cprj RUNS

How the end is seen, from outside and without slowing the program:
  1. the window is mapped and its title is the project's Title (the window
     sets it once the project has opened, when the content tree holds its
     nodes), polled every 2 ms through the X server;
  2. then the process's CPU time (/proc/PID/stat, 10 ms ticks) is watched,
     every 2 ms: idle is the last moment it grew before QUIET (0.3 s) passed
     without any growth, i.e. the tree painted and the event loop waiting.
     (A _NET_WM_PING round trip would be neater, but Qt 6.4 answers it only
     under a window manager.)
The times run from just before the process is spawned; both are printed,
the idle one is the figure.
Each run gets a private program folder (symlinks to PROGRAM's files, its own
Settings/) so the recent-projects list of the real one is left alone.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display


def project_title(path):
    text = open(path, "rb").read().decode("shift_jis")
    return re.search(r"^Title=(.*)$", text, re.M).group(1).strip()


def private_home(program_dir, into):
    for entry in os.listdir(program_dir):
        if entry == "Settings":
            continue
        source = os.path.join(program_dir, entry)
        if entry == "Setting.ini":
            shutil.copy(source, into)
        else:
            os.symlink(source, os.path.join(into, entry))
    os.makedirs(os.path.join(into, "Settings"), exist_ok=True)


def window_titled(d, title):
    net_name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    for window in d.screen().root.query_tree().children:
        try:
            prop = window.get_full_property(net_name, utf8)
            shown = window.get_attributes().map_state == X.IsViewable
        except Exception:  # the window went away meanwhile
            continue
        if shown and prop is not None and prop.value.decode("utf-8", "replace") == title:
            return window
    return None


QUIET = 0.3


def cpu_ticks(pid):
    """User + system CPU time of pid in clock ticks (10 ms each)."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def one_run(program, project, title, timeout=60.0):
    d = display.Display()
    home = tempfile.mkdtemp(prefix="corvinel-bench-")
    private_home(os.path.dirname(os.path.abspath(program)), home)
    env = dict(os.environ, CORVINEL_HOME=home)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    start = time.monotonic()
    process = subprocess.Popen([program, project], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while window is None:
            if time.monotonic() - start > timeout or process.poll() is not None:
                raise RuntimeError("the window never showed the project's title")
            time.sleep(0.002)
            window = window_titled(d, title)
        titled = time.monotonic()
        # Idle: the first moment after which the process uses no CPU for QUIET s.
        ticks, changed = cpu_ticks(process.pid), titled
        while True:
            now = time.monotonic()
            if now - start > timeout:
                raise RuntimeError("the program never became idle")
            if now - changed >= QUIET:
                return titled - start, changed - start
            time.sleep(0.002)
            later = cpu_ticks(process.pid)
            if later != ticks:
                ticks, changed = later, time.monotonic()
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        d.close()
        shutil.rmtree(home, ignore_errors=True)


def main(program, project, runs):
    title = project_title(project)
    titled, idle = [], []
    for n in range(runs):
        t, i = one_run(program, project, title)
        titled.append(t)
        idle.append(i)
        print(f"run {n + 1}: title {t:.3f} s, idle {i:.3f} s", flush=True)
    print(f"median title {statistics.median(titled):.3f} s")
    print(f"median idle {statistics.median(idle):.3f} s")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
