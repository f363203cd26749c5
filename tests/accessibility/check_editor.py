"""Edits a topic of the corvinel main window from outside, as a person at the keyboard does.

Usage (Debian's python3, which has gi):
    run_check.sh --editor PROGRAM SAMPLE_FOLDER [SHOTS_FOLDER]

On a copy of the sample project it expands the first header of the content tree with the Right
arrow key, opens its first topic with Enter, finds the editor's tabs and panes by name, clicks
into the edit pane and types a Japanese sentence with real key events (XTEST, as xdotool sends
them), saves with Ctrl+S and reads the topic file (Shift_JIS): the sentence must be there. It
then looks at the source and preview tabs, builds the help from the menu (its lines must fill
the Output pane), and opens the theme windows (the new-project wizard and the theme switch from
the menus). Typed again without a save, the text must survive the delete of another node (its
automatic save). Closed from the menu and started again, the editor's toolbars must show with
the next topic. With SHOTS_FOLDER it saves a picture of each tab and window there (editor_<tab>.png,
main_window_build.png, theme_<window>.png). Prints each finding; exits 1 if something
is missing.
"""
import os
import shutil
import subprocess
import sys
import time

from check_dialogs import ActionSender, Desktop, labelled_by, showing
from check_main_window import (Atspi, ProgramRun, answer_question, centre, menu_item,
                               name_of, norm, read_fields, role_of, wait_for, walk)

TYPED = "手で打った文。"
KEPT = "消さずに残す。"
EDITOR_TOOLBARS = ["タグツールバー", "編集ツールバー", "見出しツールバー"]
TABS = [("編集", "edit"), ("ソース", "source"), ("プレビュー", "preview")]
# Menu item, window title, a list whose first entry is chosen (or None), picture name.
# The tag menu on the source tab: menu item, its dialog (or None), what is typed into the
# dialog's first field (or None), the picture's name, the markup the source must then hold.
SOURCE_COMMANDS = [
    ("太字", None, None, None, "<b></b>"),
    ("リンク挿入", "リンク作成", "link.htm", "dialog_link", '<a href="link.htm"></a>'),
    ("画像挿入", "画像の挿入", "Capture/a.jpg", "dialog_image", '<img src="Capture/a.jpg">'),
    ("テーブルの挿入", "テーブルの挿入", None, "dialog_table", '<table border="1">'),
    ("フォントの変更", "フォントの設定", None, "dialog_font", "<font"),
]
# A custom tag: its name, the texts before and after the selection, what an empty one gives.
CUSTOM_TAG = ("強調", "<em>", "</em>", "<em></em>")
THEME_WINDOWS = [("新規プロジェクト", "新規プロジェクト", None, "wizard"),
                 ("スキンの切り替え、アップデート", "スキンの切り替え", "切り替えたいスキン", "switch")]


class EditorCheck:
    def __init__(self, desktop, window, shots):
        self.desktop = desktop
        self.window = window
        self.shots = shots
        self.actions = ActionSender()
        self.missing = []

    def report(self, ok, what):
        print(("found    " if ok else "MISSING  ") + what)
        if not ok:
            self.missing.append(what)
        return ok

    def named(self, name, roles=None, within=None):
        def look():
            return next((a for a in walk(within or self.window)
                         if name in (norm(name_of(a)), labelled_by(a)) and showing(a)
                         and (roles is None or role_of(a) in roles)), None)
        return wait_for(look, name)

    def shot(self, title, name):
        if self.shots is None:
            return
        time.sleep(1.0)  # let the browser panes paint
        window = self.desktop.x_window(title)
        path = os.path.join(self.shots, f"{name}.png")
        subprocess.run(["import", "-window", hex(window) if window else "root", path], check=True)
        print(f"wrote    {path}")

    def open_topic(self, header, topic):
        tree = self.named("コンテンツツリー")
        if not self.report(tree is not None, "content tree 'コンテンツツリー'"):
            return False
        item = self.named(header, {"tree item", "table cell"}, tree)
        if not self.report(item is not None, f"header {header!r}"):
            return False
        self.desktop.click(centre(item))
        time.sleep(0.3)
        self.desktop.key("Right")
        child = self.named(topic, {"tree item", "table cell"}, tree)
        if not self.report(child is not None, f"topic {topic!r} after Right on its header"):
            return False
        self.desktop.click(centre(child))
        time.sleep(0.3)
        self.desktop.key("Return")
        return True

    def check_tabs(self):
        for caption, _ in TABS:
            self.report(self.named(caption, {"page tab"}) is not None, f"tab {caption!r}")
        self.report(self.named("エディタタブ") is not None, "editor tabs 'エディタタブ'")

    def type_into_edit_pane(self, topic_file):
        pane = self.named("編集", {"filler", "panel", "unknown", "document frame", "frame"})
        if not self.report(pane is not None, "edit pane '編集'"):
            return
        self.shot(name_of(self.window), "editor_edit")
        x, y = centre(pane)
        self.desktop.click((x, y))
        time.sleep(0.5)
        self.desktop.key("End", modifiers=("Control_L",))
        self.desktop.type(TYPED)
        self.desktop.key("s", modifiers=("Control_L",))

        def saved():
            return TYPED in open(topic_file, "rb").read().decode("shift_jis", "replace")
        self.report(bool(wait_for(saved, "the typed text in the topic file")),
                    f"{TYPED!r} typed in the edit pane and saved with Ctrl+S")

    def delete_another(self, topic_file, other):
        """Types into the open topic without saving, deletes another node from the menu: the
        delete's save keeps what was typed."""
        tab = self.named("編集", {"page tab"})
        if tab is not None:
            self.actions.press(tab)
        pane = self.named("編集", {"filler", "panel", "unknown", "document frame", "frame"})
        if not self.report(pane is not None, "edit pane '編集' again"):
            return
        self.desktop.click(centre(pane))
        time.sleep(0.5)
        self.desktop.key("End", modifiers=("Control_L",))
        self.desktop.type(KEPT)
        tree = self.named("コンテンツツリー")
        item = self.named(other, {"tree item", "table cell"}, tree) if tree else None
        if not self.report(item is not None, f"tree item {other!r} to delete"):
            return
        self.desktop.click(centre(item))
        time.sleep(0.3)
        # The tree's own "削除": the edit menu's deletes text.
        toolbar = self.named("コンテンツツールバー", {"tool bar"})
        delete = self.named("削除", {"push button"}, toolbar) if toolbar else None
        if not self.report(delete is not None, "button '削除' of 'コンテンツツールバー'"):
            return
        self.actions.press(delete)
        if not answer_question(self.desktop.pid, "はい", self.report):
            return

        def kept():
            return KEPT in open(topic_file, "rb").read().decode("shift_jis", "replace")
        self.report(bool(wait_for(kept, "the typing in the topic file")),
                    f"{KEPT!r} typed in the open topic kept by deleting {other!r}")

    def editor_toolbars_shown(self):
        for name in EDITOR_TOOLBARS:
            toolbar = self.named(name, {"tool bar"})
            self.report(toolbar is not None, f"toolbar {name!r} shown")

    def look_at_tabs(self):
        for caption, name in TABS[1:]:
            tab = self.named(caption, {"page tab"})
            if tab is None:
                continue
            self.actions.press(tab)
            pane = self.named(caption, {"text", "filler", "panel", "unknown", "document frame"})
            self.report(pane is not None, f"{caption!r} pane shown")
            if caption == "ソース" and pane is not None:
                def shows_text():
                    try:
                        text = pane.get_text(0, -1)
                    except Exception:  # noqa: BLE001 - a pane without the text interface
                        return None
                    return TYPED in text or None
                self.report(bool(wait_for(shows_text, "the typed text in the source pane")),
                            "the typed text in the source pane")
            self.shot(name_of(self.window), f"editor_{name}")

    def author_commands(self, topic_file):
        """The tag menu and replace on the source tab, each from the menu, then a save."""
        tab = self.named("ソース", {"page tab"})
        if not self.report(tab is not None, "tab 'ソース'"):
            return
        self.actions.press(tab)
        pane = self.named("ソース", {"text"})
        if not self.report(pane is not None, "source pane 'ソース'"):
            return
        for caption, title, typed, picture, markup in SOURCE_COMMANDS:
            self.desktop.click(centre(pane))
            self.desktop.key("End", modifiers=("Control_L",))
            item = menu_item(self.window, caption)
            if not self.report(item is not None, f"menu item {caption!r}"):
                continue
            self.actions.press(item)
            if title is not None and not self.answer_dialog(title, typed, picture, "OK"):
                continue
            self.report(bool(wait_for(lambda: markup in pane.get_text(0, -1) or None, markup)),
                        f"{caption!r} put {markup!r} into the source")
        self.custom_tag_from_menu(pane)
        self.replace_from_menu(pane)
        self.desktop.key("s", modifiers=("Control_L",))

        def saved():
            text = open(topic_file, "rb").read().decode("shift_jis", "replace")
            # The replace turned the bold command's "<b></b>" into "<b>b</b>".
            expected = [m for *_, m in SOURCE_COMMANDS[1:]] + ["<b>b</b>", CUSTOM_TAG[3]]
            return all(m in text for m in expected) or None
        self.report(bool(wait_for(saved, "the markup in the topic file")),
                    "the tag menu's markup saved with Ctrl+S")

    def answer_dialog(self, title, typed, picture, button):
        window = self.desktop.window(title)
        if not self.report(window is not None, f"dialog {title!r}"):
            return False
        if typed is not None:
            field = next((a for a in walk(window) if role_of(a) == "text" and showing(a)), None)
            if not self.report(field is not None, f"a field in {title!r}"):
                return False
            self.desktop.click(centre(field))
            self.desktop.type(typed)
        if picture is not None:
            self.shot(title, picture)
        target = self.named(button, {"push button"}, window)
        if not self.report(target is not None, f"{button!r} in {title!r}"):
            return False
        self.actions.press(target)
        return bool(wait_for(lambda: not showing(window) or None, f"{title!r} closed"))

    def custom_tag_from_menu(self, pane):
        """A custom tag added in its dialog, chosen and put in at the end of the source."""
        name, before, after, markup = CUSTOM_TAG
        self.desktop.click(centre(pane))
        self.desktop.key("End", modifiers=("Control_L",))
        item = menu_item(self.window, "カスタムタグの挿入")
        if not self.report(item is not None, "menu item 'カスタムタグの挿入'"):
            return
        self.actions.press(item)
        tags = self.desktop.window("カスタムタグ")
        add = self.named("追加", {"push button"}, tags) if tags is not None else None
        if not self.report(add is not None, "'追加' in 'カスタムタグ'"):
            return
        self.actions.press(add)
        entry = self.desktop.window("追加")
        if not self.report(entry is not None, "dialog '追加'"):
            return
        fields = {labelled_by(a) or norm(name_of(a)): a for a in walk(entry)
                  if role_of(a) == "text" and showing(a)}
        for label, typed in (("名前", name), ("選択範囲の前", before), ("選択範囲の後", after)):
            if not self.report(label in fields, f"field {label!r} in '追加'"):
                return
            self.desktop.click(centre(fields[label]))
            self.desktop.type(typed)
        self.shot("追加", "dialog_custom_tag_entry")
        if not self.answer_dialog("追加", None, None, "OK"):
            return
        listed = self.named(name, {"list item"}, tags)
        if not self.report(listed is not None, f"entry {name!r} in 'カスタムタグ'"):
            return
        self.desktop.click(centre(listed))
        self.shot("カスタムタグ", "dialog_custom_tags")
        self.answer_dialog("カスタムタグ", None, None, "OK")
        self.report(bool(wait_for(lambda: markup in pane.get_text(0, -1) or None, markup)),
                    f"the custom tag put {markup!r} into the source")

    def replace_from_menu(self, pane):
        """置換 with every match from the start: each "<b></b>" becomes "<b>b</b>"."""
        self.desktop.click(centre(pane))
        self.desktop.key("Home", modifiers=("Control_L",))
        item = menu_item(self.window, "置換")
        if not self.report(item is not None, "menu item '置換'"):
            return
        self.actions.press(item)
        window = self.desktop.window("置換")
        if not self.report(window is not None, "dialog '置換'"):
            return
        fields = {labelled_by(a): a for a in walk(window) if role_of(a) == "text"}
        every = self.named("カーソル位置からすべて置換", {"check box"}, window)
        if not self.report("検索" in fields and "置換" in fields and every is not None,
                           "the fields and boxes of '置換' by their labels"):
            return
        self.desktop.click(centre(fields["検索"]))
        self.desktop.type("<b></b>")
        self.desktop.click(centre(fields["置換"]))
        self.desktop.type("<b>b</b>")
        self.actions.press(every)
        self.shot("置換", "dialog_replace")
        self.answer_dialog("置換", None, None, "下へ")
        self.report(bool(wait_for(lambda: "<b>b</b>" in pane.get_text(0, -1) or None,
                                  "the replacement")), "'置換' replaced in the source")

    def build(self):
        """The compile command from the menu: its lines fill the Output pane."""
        item = next((a for a in walk(self.window)
                     if role_of(a) == "menu item" and norm(name_of(a)) == "コンパイル"), None)
        if not self.report(item is not None, "menu item 'コンパイル'"):
            return
        self.actions.press(item)
        output = self.named("アウトプット", {"list"})

        seen = []

        def finished():
            # Done when the lines stop coming for a second.
            lines = [name_of(a) for a in walk(output) if role_of(a) == "list item"]
            seen.append(len(lines))
            time.sleep(0.5)
            return lines if lines and seen[-3:] == [len(lines)] * 3 else None
        lines = wait_for(finished, "the build's lines in the Output pane") if output else None
        self.report(bool(lines), f"the build's lines in 'アウトプット' ({len(lines or [])})")
        self.shot(name_of(self.window), "main_window_build")

    def theme_windows(self):
        for caption, title, list_name, name in THEME_WINDOWS:
            item = next((a for a in walk(self.window)
                         if role_of(a) == "menu item" and norm(name_of(a)) == caption), None)
            if not self.report(item is not None, f"menu item {caption!r}"):
                continue
            self.actions.press(item)
            window = self.desktop.window(title)
            if not self.report(window is not None, f"window {title!r}"):
                continue
            if list_name is not None:
                themes = self.named(list_name, {"list"}, window)
                entry = next((a for a in walk(themes) if role_of(a) == "list item"), None) \
                    if themes is not None else None
                if self.report(entry is not None, f"an entry of {list_name!r}"):
                    self.desktop.click(centre(entry))
            self.shot(title, f"theme_{name}")
            button = self.named("キャンセル", {"push button"}, window)
            if self.report(button is not None, f"'キャンセル' in {title!r}"):
                self.actions.press(button)
                self.report(bool(wait_for(lambda: not showing(window), "closed")),
                            f"window {title!r} closed")
                # Keys reach the main window again, also without a window manager.
                self.report(bool(wait_for(lambda: self.window.get_state_set().contains(
                    Atspi.StateType.ACTIVE), "the main window active")),
                    f"the main window active again after {title!r}")


def close_without_saving(desktop, window, run):
    """Closes the window from its menu, answering a question about changes with No."""
    item = menu_item(window, "終了")
    if item is None:
        return False
    ActionSender().press(item)
    time.sleep(0.5)
    if desktop.window("Corvinel") is not None:
        answer_question(run.process.pid, "いいえ", lambda ok, what: ok)
    try:
        run.process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        return False
    return True


def main(program, sample, shots=None):
    if shots is not None:
        os.makedirs(shots, exist_ok=True)
    # The HTML Help compiler the build runs, as the options dialog would set it.
    with ProgramRun(program, sample, f"[Option]\nWorkShop={shutil.which('chmcmd')}\n") as run:
        records = read_fields(os.path.join(run.project_dir, "Contents.tdb"))
        header = next(r for r in records if r["0"] == "0" and r["5"] != "1")
        topic = records[records.index(header) + 1]
        desktop = Desktop(run.process.pid)
        window = desktop.main_window(run)
        if window is None:
            return 1
        check = EditorCheck(desktop, window, shots)
        topic_file = os.path.join(run.project_dir, topic["3"])
        if check.open_topic(header["1"], topic["1"]):
            check.check_tabs()
            check.type_into_edit_pane(topic_file)
            check.look_at_tabs()
            check.author_commands(topic_file)
            other = next(r["1"] for r in reversed(records) if r["0"] == "0" and r is not header)
            check.delete_another(topic_file, other)
        check.build()
        check.theme_windows()

        # The editor's toolbars, hidden while no topic was open at the start, are back after
        # a restart.
        if check.report(close_without_saving(desktop, window, run), "closed from '終了'"):
            run.start()
            desktop = Desktop(run.process.pid)
            check.desktop = desktop
            check.window = window = desktop.main_window(run)
            if window is not None and check.open_topic(header["1"], topic["1"]):
                check.editor_toolbars_shown()
        run.failed = bool(check.missing)
        return 1 if check.missing else 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
