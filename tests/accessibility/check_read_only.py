"""Runs corvinel where it cannot write, as after an installation or on a CD.

Usage (as root, who can mount; Debian's python3, which has gi):
    run_check.sh --read-only PROGRAM SAMPLE_FOLDER

The private program folder and the copy of the sample project are mounted read-only in place.
The program must start on the project without a message, show its tree, open a topic whose text
shows in the source tab, and preview a theme in the new-project wizard from the user's cache.
Exits 77 (skipped) when no read-only mount can be made, 1 if something is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import time

from check_dialogs import Desktop
from check_editor import EditorCheck
from check_main_window import ProgramRun, centre, name_of, read_fields, role_of, walk

SKIPPED = 77


def mount_read_only(folder):
    """Mounts folder read-only over itself; False when this machine does not let us."""
    if subprocess.run(["mount", "--bind", folder, folder], capture_output=True).returncode:
        return False
    if subprocess.run(["mount", "-o", "remount,bind,ro", folder], capture_output=True).returncode:
        subprocess.run(["umount", folder])
        return False
    return True


def body_words(topic_file):
    """A run of text from the topic's body, as the source pane must show it."""
    text = open(topic_file, "rb").read().decode("shift_jis", "replace")
    body = text.split("[Date]", 1)[-1]
    return max(re.findall(r"[^<>\r\n]{2,}", re.sub(r"<[^>]*>", "\n", body)) or [""],
               key=len).strip()


def check(run, desktop, window):
    check = EditorCheck(desktop, window, None)
    time.sleep(2)  # a message about the folder would come with the window
    box = next((w for w in desktop.windows() if name_of(w) == "Corvinel"), None)
    check.report(box is None, "no message at the start" + (
        f" (shown: {[name_of(a) for a in walk(box) if role_of(a) == 'label']})" if box else ""))

    records = read_fields(os.path.join(run.project_dir, "Contents.tdb"))
    header = next(r for r in records if r["0"] == "0" and r["5"] != "1")
    topic = records[records.index(header) + 1]
    if check.open_topic(header["1"], topic["1"]):
        words = body_words(os.path.join(run.project_dir, topic["3"]))
        tab = check.named("ソース", {"page tab"})
        if tab is not None:
            check.actions.press(tab)
        pane = check.named("ソース", {"text"})

        def shown():
            try:
                return words in pane.get_text(0, -1) or None
            except Exception:  # noqa: BLE001 - a pane without the text interface
                return None
        check.report(pane is not None and bool(words) and bool(wait(shown)),
                     f"the topic's text {words!r} in the source tab of a read-only project")

    wizard_preview(check, desktop)
    return check.missing


def wait(find, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None


def wizard_preview(check, desktop):
    """The wizard's theme preview is written into the user's cache, not the program folder."""
    item = next((a for a in walk(check.window)
                 if role_of(a) == "menu item" and name_of(a).startswith("新規プロジェクト")), None)
    if not check.report(item is not None, "menu item '新規プロジェクト'"):
        return
    check.actions.press(item)
    wizard = desktop.window("新規プロジェクト")
    if not check.report(wizard is not None, "window '新規プロジェクト'"):
        return
    next_button = check.named("次へ", {"push button"}, wizard)
    if check.report(next_button is not None, "button '次へ'"):
        check.actions.press(next_button)
    themes = check.named("インストール済みスキン", {"list"}, wizard)
    entry = next((a for a in walk(themes) if role_of(a) == "list item"), None) if themes else None
    if check.report(entry is not None, "a theme of 'インストール済みスキン'"):
        desktop.click(centre(entry))
        cache = os.path.join(os.environ["XDG_CACHE_HOME"], "corvinel")

        def previewed():
            return os.path.isdir(cache) and any(f.endswith(".htm") for f in os.listdir(cache))
        check.report(bool(wait(previewed)), "the theme's preview written into the user's cache")
        box = next((w for w in desktop.windows() if name_of(w) == "Corvinel"), None)
        check.report(box is None, "no message for the preview")
    cancel = check.named("キャンセル", {"push button"}, wizard)
    if cancel is not None:
        check.actions.press(cancel)


def main(program, sample):
    run = ProgramRun(program, sample)
    mounted = []
    try:
        for folder in (run.home, run.project_dir):
            if not mount_read_only(folder):
                print(f"skipped  {folder} cannot be mounted read-only here")
                return SKIPPED
            mounted.append(folder)
        with run:
            desktop = Desktop(run.process.pid)
            window = desktop.main_window(run)
            missing = check(run, desktop, window) if window is not None else ["the main window"]
            run.failed = bool(missing)
            return 1 if missing else 0
    finally:
        for folder in reversed(mounted):
            subprocess.run(["umount", folder])
        shutil.rmtree(run.work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
