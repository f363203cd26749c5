"""Looks at the help viewer from outside, as a screen reader user does, and uses it by keyboard.

Usage (Debian's python3, which has gi):
    run_check.sh --help-viewer PROGRAM HELP.chm [SHOTS_FOLDER]

It starts `PROGRAM --help-viewer HELP.chm` (the sample's compiled help) and finds through AT-SPI
the window by the help's title, its tabs, the contents tree, the toolbar's buttons and the page,
every shown control named. Then by keyboard and mouse, with real X input: a contents item opens
its page; Alt+Left goes back; a keyword typed into the index field and Return open its page; a
search typed into the search field and Return list the pages found. With SHOTS_FOLDER it writes
pictures of the three tabs. Exits 1 if something a user needs is missing.
"""
import os
import subprocess
import sys
import time

from check_dialogs import NAMED_ROLES, Check, Desktop, showing
from check_main_window import Atspi, centre, name_of, norm, role_of, walk, wait_for

TITLE = "Corvinel サンプルヘルプ"
TABS = ["目次(&C)", "キーワード(&N)", "検索(&S)"]
BUTTONS = ["戻る", "進む", "ホーム"]


def page_title(window):
    """The title of the page the viewer shows: its document's name."""
    return next((name_of(a) for a in walk(window)
                 if role_of(a) in ("document web", "document frame")), "")


class ViewerCheck(Check):
    def __init__(self, desktop, window, shots):
        super().__init__(desktop, window, shots)
        self.stack = [window]
        self.titles = [TITLE]

    def check_names(self):
        """Every shown control of the window has a name; the page's own markup is the help
        author's, not the viewer's."""
        def controls(acc):
            yield acc
            if role_of(acc) in ("document web", "document frame"):
                return
            for i in range(acc.get_child_count()):
                child = acc.get_child_at_index(i)
                if child is not None:
                    yield from controls(child)
        for acc in controls(self.stack[-1]):
            if role_of(acc) in NAMED_ROLES and showing(acc) and not norm(name_of(acc)):
                self.report(False, f"a name for the {role_of(acc)} in {name_of(acc.get_parent())!r}")

    def shows(self, title, how):
        found = wait_for(lambda: page_title(self.stack[-1]).startswith(title) or None, title)
        return self.report(bool(found), f"the page {title!r} after {how}"
                           + ("" if found else f" (shows {page_title(self.stack[-1])!r})"))

    def tab(self, caption):
        return self.step_tab(norm(caption))

    def type_and_enter(self, field_name, text):
        field = self.control(field_name, {"text"})
        if not self.report(field is not None, f"field {field_name!r}"):
            return False
        self.desktop.click(centre(field))
        self.desktop.type(text)
        self.desktop.key("Return")
        return True

    def contents(self):
        tree = self.control("目次", {"tree", "tree table"})
        if not self.report(tree is not None, "contents tree '目次'"):
            return
        item = wait_for(lambda: next((a for a in walk(tree) if name_of(a) == "インストール"
                                      and role_of(a) in ("tree item", "table cell")), None),
                        "インストール")
        if not self.report(item is not None, "contents item 'インストール'"):
            return
        self.desktop.click(centre(item))
        self.desktop.key("Return")
        self.shows("インストール", "a contents item")
        self.desktop.key("Left", modifiers=("Alt_L",))
        self.shows("Corvinel について", "Alt+Left")

    def index(self):
        if self.tab("キーワード(&N)") and \
                self.type_and_enter("キーワードを入力してください(W)", "インス"):
            self.shows("インストール", "a keyword and Return")

    def search(self):
        if not (self.tab("検索(&S)")
                and self.type_and_enter("検索する語句を入力してください(W)", "サンプル")):
            return
        results = self.control("表示するトピックを選択してください(T)", {"list"})
        found = results is not None and wait_for(
            lambda: results.get_child_count() > 0 or None, "search results")
        self.report(bool(found), "pages listed after a search by Return")


def main(program, chm, shots=None):
    if shots is not None:
        os.makedirs(shots, exist_ok=True)
    # The page's own tree comes from the browser engine, which shows it when asked to.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY="1")
    Atspi.get_desktop(0).get_child_count()  # the registry first, for the program's bridge
    process = subprocess.Popen([program, "--help-viewer", chm], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        desktop = Desktop(process.pid)
        window = desktop.window(TITLE)
        if window is None:
            print(f"MISSING  window {TITLE!r}")
            return 1
        check = ViewerCheck(desktop, window, shots)
        check.report(True, f"window {TITLE!r}")
        check.check_names()
        check.step_expect(BUTTONS)
        check.report(any(name_of(a) == "トピック" for a in walk(window)), "page pane 'トピック'")
        check.shows("Corvinel について", "the start")
        for caption in TABS:
            check.report(check.control(norm(caption), {"page tab"}) is not None,
                         f"tab {caption!r}")
        check.contents()
        check.step_shot("help_viewer_contents")
        check.index()
        check.step_shot("help_viewer_index")
        check.search()
        check.step_shot("help_viewer_search")
        check.check_names()
        return 1 if check.missing else 0
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
