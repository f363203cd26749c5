"""Looks at the corvinel main window from outside, as a screen reader does.

Usage (Debian's python3, which has gi):
    run_check.sh PROGRAM SAMPLE_FOLDER
or, inside a session that already has an X server, a session bus and accessibility on:
    /usr/bin/python3 check_main_window.py PROGRAM SAMPLE_FOLDER

It opens a copy of the sample project in PROGRAM (a private program folder whose
Theme/, locale/ and translator point at PROGRAM's, so the real one keeps its
recent-projects list), then finds through AT-SPI:
  - the main window by the project's title (from the .cprj file),
  - the menu bar's menus by caption,
  - the content tree by name and its top-level items by title (from Contents.tdb,
    Shift_JIS); deeper items are listed as found or not shown,
  - the status bar and its fields by name,
then drags the last top-level item onto the first header with the real mouse
(XTEST) and saves through the menu: the saved contents must hold the item as
the header's first child.
It prints each finding and exits 1 if something a user needs is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.display import Display  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

warnings.filterwarnings("ignore", message=r"Atspi\..* is deprecated")
Atspi.set_timeout(5000, 20000)

MENUS = ["ファイル(&F)", "編集(&E)", "タグ(&I)", "ツール(&T)", "実行(&R)", "ヘルプ(&H)"]
STATUS_FIELDS = ["状態", "編集中パス：", "編集中パス", "ジェスチャー", "変更状態"]
TIMEOUT = float(os.environ.get("CHECK_TIMEOUT", "15"))


def norm(name):
    """A caption without Qt's '&' mnemonic markers, as AT-SPI may or may not show it."""
    return re.sub(r"&(.)", r"\1", name or "").strip()


def name_of(acc):
    try:
        return acc.get_name() or ""
    except GLib.Error:
        return ""


def role_of(acc):
    try:
        return acc.get_role_name()
    except GLib.Error:
        return ""


def walk(acc, depth=0):
    """Every accessible below acc (a tree of at most a few thousand objects here)."""
    yield acc
    if depth > 40:
        return
    try:
        count = acc.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = acc.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def wait_for(find, what):
    end = time.monotonic() + TIMEOUT
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > end:
            return None
        time.sleep(0.1)


def read_fields(path):
    """Contents.tdb records as dicts of their numbered fields ("0" level, "1" title, ...)."""
    text = open(path, "rb").read().decode("shift_jis")
    records, fields = [], None
    for line in text.splitlines():
        if line == "!!!":
            fields = {}
        elif line == "!!!!" and fields is not None:
            records.append(fields)
            fields = None
        elif fields is not None and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value
    return records


def read_records(path):
    """Contents.tdb records as (level, title) pairs."""
    return [(int(f.get("0", "0")), f.get("1", "")) for f in read_fields(path)]


def project_title(path):
    text = open(path, "rb").read().decode("shift_jis")
    match = re.search(r"^Title=(.*)$", text, re.M)
    return match.group(1).strip() if match else ""


def private_home(program_dir, into):
    """A program folder sharing PROGRAM's files but with its own settings."""
    for entry in os.listdir(program_dir):
        source = os.path.join(program_dir, entry)
        if entry == "Settings":
            continue
        if entry == "Setting.ini":
            shutil.copy(source, into)
        else:
            os.symlink(source, os.path.join(into, entry))
    os.makedirs(os.path.join(into, "Settings"), exist_ok=True)


class ProgramRun:
    """PROGRAM on a fresh copy of the sample project, with a private program folder (so the real
    one keeps its recent projects and window places), stopped at the end of the with-block. Set
    `failed` to have the program's output printed then."""

    def __init__(self, program, sample, settings=""):
        self.work = tempfile.mkdtemp(prefix="corvinel-check-")
        self.project_dir = os.path.join(self.work, "Sample")
        shutil.copytree(sample, self.project_dir)
        self.project = next(os.path.join(self.project_dir, f)
                            for f in os.listdir(self.project_dir) if f.endswith(".cprj"))
        self.home = os.path.join(self.work, "home")
        os.mkdir(self.home)
        private_home(os.path.dirname(os.path.abspath(program)), self.home)
        if settings:
            with open(os.path.join(self.home, "Setting.ini"), "ab") as file:
                file.write(settings.replace("\n", "\r\n").encode("shift_jis"))
        self.program = program
        self.process = None
        self.failed = False

    def __enter__(self):
        self.log = open(os.path.join(self.work, "corvinel.log"), "w")
        self.start()
        return self

    def start(self):
        """Starts the program on the project (again, after it ended)."""
        env = dict(os.environ, CORVINEL_HOME=self.home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        env.setdefault("QT_QPA_PLATFORM", "xcb")
        # The registry first, so the program finds it when its bridge starts.
        Atspi.get_desktop(0).get_child_count()
        self.process = subprocess.Popen([self.program, self.project], env=env,
                                        stdout=self.log, stderr=self.log)

    def __exit__(self, *_):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        if self.failed:
            print("--- corvinel's output ---")
            print(open(self.log.name, errors="replace").read()[-2000:])
        shutil.rmtree(self.work, ignore_errors=True)


def centre(acc):
    extents = acc.get_extents(Atspi.CoordType.SCREEN)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def drag_with_mouse(start, end):
    """Presses the left button at start, moves to end in small steps, as a hand does, and lets go."""
    display = Display()
    xtest.fake_input(display, X.MotionNotify, x=start[0], y=start[1])
    display.sync()
    time.sleep(0.2)
    xtest.fake_input(display, X.ButtonPress, 1)
    display.sync()
    steps = 20
    for step in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * step // steps
        y = start[1] + (end[1] - start[1]) * step // steps
        xtest.fake_input(display, X.MotionNotify, x=x, y=y)
        display.sync()
        time.sleep(0.05)
    time.sleep(0.3)
    xtest.fake_input(display, X.ButtonRelease, 1)
    display.sync()
    display.close()


def menu_item(window, caption):
    return next((a for a in walk(window)
                 if role_of(a) == "menu item" and norm(name_of(a)) == caption), None)


def answer_question(pid, button, report):
    """Presses button in the program's question box (titled with the program's name)."""
    from check_dialogs import ActionSender, Desktop  # they build on this module
    box = Desktop(pid).window("Corvinel")
    if not report(box is not None, "a question box 'Corvinel'"):
        return False
    # Japanese captions carry their mnemonic in brackets: "はい(Y)".
    target = wait_for(lambda: next((a for a in walk(box) if role_of(a) == "push button"
                                    and re.sub(r"\(.\)$", "", norm(name_of(a))) == button),
                                   None), button)
    if not report(target is not None, f"button {button!r} in the question box"):
        print("         its buttons: " + ", ".join(repr(name_of(a)) for a in walk(box)
                                                   if role_of(a) == "push button"))
        return False
    ActionSender().press(target)
    return True


def check_close_asks(window, report):
    """After a drop, closing asks about the unsaved order; Cancel keeps the window."""
    from check_dialogs import ActionSender
    item = menu_item(window, "終了")
    if not report(item is not None, "menu item '終了'"):
        return
    ActionSender().press(item)
    if answer_question(window.get_process_id(), "キャンセル", report):
        time.sleep(0.5)
        report(name_of(window) != "", "the window stays after 'キャンセル'")


def check_mouse_drag(window, tree, project_dir, report):
    """Drags the last top-level item onto the first header, saves, and reads the file back."""
    contents = os.path.join(project_dir, "Contents.tdb")
    records = read_records(contents)
    roots = [title for level, title in records if level == 0]
    header, dragged = roots[0], roots[-1]
    items = {name_of(a): a for a in walk(tree) if a is not tree}
    if header not in items or dragged not in items:
        report(False, f"tree items {header!r} and {dragged!r} to drag with the mouse")
        return
    drag_with_mouse(centre(items[dragged]), centre(items[header]))
    check_close_asks(window, report)
    save = menu_item(window, "プロジェクトを上書き保存")
    report(save is not None, "menu item 'プロジェクトを上書き保存'")
    if save is None:
        return
    before = open(contents, "rb").read()
    save.do_action(0)
    wait_for(lambda: open(contents, "rb").read() != before, "the save")
    after = read_records(contents)
    index = next((i for i, (level, title) in enumerate(after) if title == header), None)
    moved = index is not None and index + 1 < len(after) and after[index + 1] == (1, dragged)
    report(moved, f"{dragged!r} dragged with the mouse onto {header!r} and saved as its first child")


def main(program, sample):
    with ProgramRun(program, sample) as run:
        run.failed = check(run)
        return 1 if run.failed else 0


def check(run):
    """Whether something a user needs is missing."""
    project, project_dir, process = run.project, run.project_dir, run.process
    missing = []

    def report(ok, what):
        print(("found    " if ok else "MISSING  ") + what)
        if not ok:
            missing.append(what)
        return ok

    title = project_title(project)

    def the_window():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is None or app.get_process_id() != process.pid:
                    continue
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window is not None and name_of(window) == title:
                        return window
            except GLib.Error:
                continue
        return None

    window = wait_for(the_window, title)
    report(window is not None, f"window titled {title!r}")
    if window is None:
        return True

    everything = list(walk(window))

    # The menu bar's menus show as menu items named without the '&'.
    bar = next((a for a in everything if role_of(a) == "menu bar"), None)
    report(bar is not None, f"menu bar {name_of(bar)!r}" if bar else "menu bar")
    menus = {}
    if bar is not None:
        for i in range(bar.get_child_count()):
            menu = bar.get_child_at_index(i)
            entries = [name_of(e) for e in walk(menu)
                       if role_of(e) == "menu item" and e is not menu]
            menus[norm(name_of(menu))] = entries
    for caption in MENUS:
        entries = menus.get(norm(caption))
        report(bool(entries), f"menu {caption!r} with {len(entries or [])} entries"
               + (f", first {entries[0]!r}" if entries else ""))
    # The tools' commands, the user tools' submenu among them.
    tools = [norm(e) for e in menus.get(norm("ツール(&T)"), [])]
    for caption in ("簡易キャプチャツール", "ユーザーツールの登録", "ユーザーツールの使用"):
        report(caption in tools, f"menu item {caption!r} in 'ツール'")

    tree = next((a for a in everything if name_of(a) == "コンテンツツリー"), None)
    report(tree is not None, f"content tree 'コンテンツツリー' ({role_of(tree) if tree else '-'})")
    if tree is not None:
        records = read_records(os.path.join(project_dir, "Contents.tdb"))

        def shown_titles():
            titles = {name_of(a) for a in walk(tree) if a is not tree}
            return titles if any(t for level, t in records if level == 0 and t in titles) \
                else None

        titles = wait_for(shown_titles, "tree items") or set()
        for level, item in records:
            if level == 0:
                report(item in titles, f"tree item {item!r}")
            else:
                state = "found   " if item in titles else "(not shown, collapsed?)"
                print(f"{state} tree item {'  ' * level}{item!r}")
        check_mouse_drag(window, tree, project_dir, report)

    status = next((a for a in everything if role_of(a) == "status bar"), None)
    report(status is not None, f"status bar {name_of(status)!r}" if status else "status bar")
    if status is not None:
        fields = {name_of(a): role_of(a) for a in walk(status) if a is not status}
        for field in STATUS_FIELDS:
            report(field in fields, f"status field {field!r} ({fields.get(field, '-')})")

    # Shown controls a screen reader can only call "button": reported, not failed.
    for acc in everything:
        role = role_of(acc)
        try:
            if not acc.get_state_set().contains(Atspi.StateType.SHOWING):
                continue
        except GLib.Error:
            continue
        if role in ("push button", "check box", "combo box", "text") and not name_of(acc):
            parent = acc.get_parent()
            print(f"note     unnamed {role} in {role_of(parent)} {name_of(parent)!r}")
        elif role == "combo box":
            print(f"note     combo box shows as {name_of(acc)!r} (its current text)")
    return bool(missing)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
