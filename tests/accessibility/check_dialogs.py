"""Opens every dialog of the corvinel main window from outside, as a user with a screen reader does.

Usage (Debian's python3, which has gi):
    run_check.sh --dialogs PROGRAM SAMPLE_FOLDER [SHOTS_FOLDER]
or, inside a session that already has an X server, a session bus and accessibility on:
    /usr/bin/python3 check_dialogs.py PROGRAM SAMPLE_FOLDER [SHOTS_FOLDER]

On a copy of the sample project it triggers each dialog's menu item through AT-SPI, finds the
dialog by its title, its buttons and tabs by caption and its fields by their labels, walks its
tabs and pages (with the mouse where a user clicks a list), opens the windows it opens in turn,
and closes it again without changing anything. Every shown button, box and field must carry a
name. With SHOTS_FOLDER it also saves a picture of each window and page there
(dialog_<name>.png), for the screenshots script. Prints each finding; exits 1 if something is
missing.
"""
import os
import subprocess
import sys
import time

from check_main_window import (Atspi, GLib, ProgramRun, centre, name_of, norm, project_title,
                               read_records, role_of, wait_for, walk)
from gi.repository import Gio  # noqa: E402
from Xlib import X, XK  # noqa: E402
from Xlib.display import Display  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

# Controls a person reaches and a screen reader must be able to name.
NAMED_ROLES = {"push button", "check box", "combo box", "text", "spin button", "page tab",
               "list", "table", "tree table", "radio button", "slider"}
NODE_FIELDS = ["トピックタイトル", "キーワード", "コンテキストID", "コンテキスト番号",
               "イメージインデックス", "ヘッダアイテムのHTMLを編集可能にする",
               "WYSIWYGエディタを利用しない"]
OK_CANCEL_HELP = ["OK", "キャンセル", "ヘルプ"]

# What each dialog must show. A step is one of:
#   ("expect", [names])        controls (not labels) with these accessible names
#   ("tab", caption)           press the tab, which must become current
#   ("click", name)            click the named item with the mouse (a list entry)
#   ("double-click", name)     the same, twice
#   ("press", caption)         press the button through its accessible action
#   ("window", title)          a window with this title is now on top (the steps below act there)
#   ("menu", caption)          the main window's menu item with this caption (first step of a
#                              command that opens no window itself)
#   ("shot", name)             picture of the window on top, when pictures are asked for
#   ("close", caption)         press this button; the window on top must go away
#   ("escape", None)           press Esc; the window on top must go away
DIALOGS = [
    ("新規トピック", [
        ("expect", NODE_FIELDS + ["同一レベルに作る", "子として作る", "キャンセル", "ヘルプ"]),
        ("shot", "new_topic"),
        ("close", "キャンセル")]),
    ("新規ヘッダ", [
        ("expect", NODE_FIELDS + ["同一レベルに作る", "子として作る"]),
        ("shot", "new_header"),
        ("close", "キャンセル")]),
    ("編集", [
        ("expect", NODE_FIELDS + OK_CANCEL_HELP),
        ("shot", "edit_node"),
        ("close", "キャンセル")]),
    ("プロジェクトの設定", [
        ("expect", ["基本情報", "ウインドウサイズ", "その他機能"] + OK_CANCEL_HELP),
        ("expect", ["タイトル", "著作権情報", "作者Webサイト", "デフォルトページ",
                    "ヘッダアイテム", "トピックアイテム", "出力形式"]),
        ("shot", "project_settings_basic"),
        ("tab", "ウインドウサイズ"),
        ("expect", ["ナビゲーションペインの幅", "X位置", "Y位置", "幅", "高さ",
                    "視覚的に指定する"]),
        ("shot", "project_settings_window_size"),
        ("press", "視覚的に指定する"),
        ("window", "HTMLHelp"),
        ("expect", ["OK", "目次"]),
        ("shot", "window_size"),
        ("close", "OK"),
        ("tab", "その他機能"),
        ("expect", ["配置先ディレクトリ", "配置先の指定", "配置ファイル名（空白でプロジェクト名）",
                    "トピックアイテム生成時のファイル名を時刻でなくタイトルから作る"]),
        ("shot", "project_settings_other"),
        ("close", "キャンセル")]),
    ("コンテキストIDマルチエディタ", [
        ("window", "コンテキストIDエディタ"),
        ("expect", ["ID一覧"] + OK_CANCEL_HELP),
        ("shot", "context_ids"),
        ("double-click", "IDH_HELP1"),
        ("window", "コンテキストIDの編集"),
        ("expect", ["コンテキストID", "コンテキスト番号"] + OK_CANCEL_HELP),
        ("shot", "context_id_edit"),
        ("close", "キャンセル"),
        ("close", "キャンセル")]),
    ("このソフトの設定", [
        ("window", "オプション"),
        ("expect", ["基本オプション", "その他設定", "JavaHelp", "HTMLHelp2", "キーショートカット",
                    "マウスジェスチャー"] + OK_CANCEL_HELP),
        ("expect", ["HTMLHelpコンパイラのパス", "カスタムエディタ"]),
        ("shot", "options_basic"),
        ("tab", "その他設定"),
        ("expect", ["スムーズドラッグ", "TBXテーマ", "キャプチャボタンを押した時の設定"]),
        ("shot", "options_other"),
        ("tab", "JavaHelp"),
        ("shot", "options_javahelp"),
        ("tab", "HTMLHelp2"),
        ("shot", "options_help2"),
        ("tab", "キーショートカット"),
        ("expect", ["ショートカットキー", "キー"]),
        ("shot", "options_shortcuts"),
        ("tab", "マウスジェスチャー"),
        ("expect", ["ジェスチャー", "ジェスチャーエディタ", "認識幅"]),
        ("shot", "options_gestures"),
        ("close", "キャンセル")]),
    ("HTMLHelpAPIテストツール", [
        ("window", "APIテスター"),
        ("expect", ["APIコマンド", "Run", "キャンセル", "ヘルプ"]),
        ("shot", "api_tester_close_all"),
        ("click", "HH_DISPLAY_TEXT_POPUP(TEXT_POPUPを呼び出す)"),
        ("expect", ["トピックID(数値直打ち)"]),
        ("shot", "api_tester_text_popup"),
        ("click", "HH_DISPLAY_TOPIC(ヘルプの表示)"),
        ("expect", ["トピックファイル名"]),
        ("shot", "api_tester_topic"),
        ("click", "HH_HELP_CONTEXT(マップIDでヘルプを呼ぶ)"),
        ("expect", ["トピックID(数値直打ち)"]),
        ("shot", "api_tester_context"),
        ("click", "HH_DISPLAY_INDEX(キーワード部を呼ぶ)"),
        ("expect", ["検索キーワード"]),
        ("shot", "api_tester_index"),
        ("click", "HH_DISPLAY_SEARCH(正常動作せず)"),
        ("expect", ["検索キーワード"]),
        ("shot", "api_tester_search"),
        ("click", "HH_DISPLAY_TOC(ヘルプの表示)"),
        ("shot", "api_tester_toc"),
        ("close", "キャンセル")]),
    ("バージョン情報", [
        ("expect", ["OK"]),
        ("shot", "version"),
        ("close", "OK")]),
    ("ユーザーツールの登録", [
        ("window", "ユーザーツールエディタ"),
        ("expect", ["登録済みユーザーツール", "追加", "編集", "上へ", "下へ", "削除"]
         + OK_CANCEL_HELP),
        ("press", "追加"),
        ("window", "カスタムツールの追加"),
        ("expect", ["名前", "パス", "参照"] + OK_CANCEL_HELP),
        ("shot", "user_tool_entry"),
        ("close", "キャンセル"),
        ("window", "ユーザーツールエディタ"),
        ("shot", "user_tools"),
        ("close", "キャンセル")]),
    # The capture tool starts without a window; with no notification area on this desktop its
    # items stand in the tools menu. The capture ends the tool, so the items go again.
    ("簡易キャプチャツール", [
        ("menu", "全画面キャプチャ(Ctrl+PrintScreen)"),
        ("window", "キャプチャーツール"),
        ("expect", ["キャプチャー画像", "トリミング", "幅", "高さ", "後につけるキーワード",
                    "比率変換", "クオリティ", "画像+縮小画像出力", "画像のみ出力", "キャンセル",
                    "ヘルプ"]),
        ("shot", "capture"),
        ("press", "トリミング"),
        ("window", "トリミング"),
        ("expect", ["切り取る範囲"]),
        ("shot", "trim"),
        ("escape", None),
        ("close", "キャンセル")]),
]


class Desktop:
    """The program's windows on the accessibility bus, and real input on the X server."""

    def __init__(self, pid):
        self.pid = pid
        self.display = Display()

    def windows(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is None or app.get_process_id() != self.pid:
                    continue
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window is not None:
                        yield window
            except GLib.Error:
                continue

    def window(self, title):
        return wait_for(lambda: next((w for w in self.windows() if name_of(w) == title
                                      and showing(w)), None), title)

    def main_window(self, run):
        """The window with the project's title; missing fails the run."""
        window = self.window(project_title(run.project))
        if window is None:
            print("MISSING  the main window")
            run.failed = True
        return window

    def click(self, point, count=1):
        # Qt gives places in its scaled pixels; the X server counts the screen's.
        scale = float(os.environ.get("QT_SCALE_FACTOR") or 1)
        x, y = round(point[0] * scale), round(point[1] * scale)
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()
        time.sleep(0.1)
        for _ in range(count):
            xtest.fake_input(self.display, X.ButtonPress, 1)
            xtest.fake_input(self.display, X.ButtonRelease, 1)
            self.display.sync()
            time.sleep(0.05)

    def key(self, *names, modifiers=()):
        """Presses and lets go of each key, with the modifiers held."""
        codes = [self.display.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        for name in names:
            code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
            for modifier in codes:
                xtest.fake_input(self.display, X.KeyPress, modifier)
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
            for modifier in reversed(codes):
                xtest.fake_input(self.display, X.KeyRelease, modifier)
            self.display.sync()
            time.sleep(0.03)

    def type(self, text):
        """Types text with real key events. Characters the keymap lacks are bound to spare key
        codes all at once before typing, so the program reloads its keymap only once."""
        first, last = self.display.display.info.min_keycode, self.display.display.info.max_keycode
        mapping = self.display.get_keyboard_mapping(first, last - first + 1)
        spare = [first + i for i, syms in enumerate(mapping) if not any(syms)]
        wanted = sorted(set(text))
        if len(spare) < len(wanted):
            raise RuntimeError("not enough spare key codes to type the text")
        codes = {}
        for ch, code in zip(wanted, spare):
            keysym = ord(ch) if ord(ch) < 0x100 else 0x1000000 + ord(ch)
            self.display.change_keyboard_mapping(code, [(keysym, keysym)])
            codes[ch] = code
        self.display.sync()
        time.sleep(1.0)  # the program reloads its keymap
        for ch in text:
            xtest.fake_input(self.display, X.KeyPress, codes[ch])
            xtest.fake_input(self.display, X.KeyRelease, codes[ch])
            self.display.sync()
            time.sleep(0.03)
        time.sleep(0.5)
        for code in codes.values():
            self.display.change_keyboard_mapping(code, [(0, 0)])
        self.display.sync()

    def x_window(self, title):
        """The top-level X window with this title, for the picture."""
        name_atom = self.display.intern_atom("_NET_WM_NAME")
        utf8 = self.display.intern_atom("UTF8_STRING")
        for window in self.display.screen().root.query_tree().children:
            prop = window.get_full_property(name_atom, utf8)
            if prop is not None and prop.value.decode("utf-8", "replace") == title \
                    and window.get_attributes().map_state == X.IsViewable:
                return window.id
        return None


def labelled_by(acc):
    """The name of the label a field is linked to, without its '&' and colon."""
    try:
        for relation in acc.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY \
                    and relation.get_n_targets() > 0:
                return norm(name_of(relation.get_target(0))).rstrip(":：")
    except GLib.Error:
        pass
    return ""


def showing(acc):
    try:
        return acc.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


class ActionSender:
    """Sends accessible actions without waiting for the answer: Qt answers an action that opens
    a modal window only once that window closes."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                    None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def press(self, acc):
        message = Gio.DBusMessage.new_method_call(acc.app.bus_name, acc.path,
                                                  "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (0,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        self.bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
        self.bus.flush_sync(None)


class Check:
    """Runs the steps of each dialog, reporting what it finds."""

    def __init__(self, desktop, main_window, shots):
        self.desktop = desktop
        self.actions = ActionSender()
        self.main_window = main_window
        self.shots = shots
        self.missing = []
        self.stack = []
        self.titles = []

    def report(self, ok, what):
        print(("found    " if ok else "MISSING  ") + what)
        if not ok:
            self.missing.append(what)
        return ok

    def control(self, name, roles=None):
        """A shown control (not its label) in the window on top with this name, or labelled by a
        label with this name (Qt on Linux names a combo box by its current text and links its
        label, as screen readers expect there)."""
        def look():
            return next((a for a in walk(self.stack[-1])
                         if name in (norm(name_of(a)), labelled_by(a))
                         and role_of(a) not in ("label", "panel", "filler")
                         and (roles is None or role_of(a) in roles) and showing(a)), None)
        return wait_for(look, name)

    def open(self, caption):
        item = next((a for a in walk(self.main_window)
                     if role_of(a) == "menu item" and norm(name_of(a)) == caption), None)
        if not self.report(item is not None, f"menu item {caption!r}"):
            return False
        if not self.report(item.get_state_set().contains(Atspi.StateType.ENABLED),
                           f"menu item {caption!r} enabled"):
            return False
        self.actions.press(item)
        return True

    def run(self, caption, steps):
        self.stack = [self.main_window]
        self.titles = [name_of(self.main_window)]
        if not self.open(caption):
            return
        # A dialog's title is its menu item's caption unless the first step names it.
        first = steps[0][0]
        if first != "menu" and not self.enter(steps[0][1] if first == "window" else caption):
            return
        for kind, argument in steps[1:] if first == "window" else steps:
            if not getattr(self, "step_" + kind.replace("-", "_"))(argument):
                break
        # A window left open by a failed step would hide the next dialog.
        while len(self.stack) > 1:
            self.desktop.key("Escape")
            self.leave()

    def enter(self, title):
        window = self.desktop.window(title)
        if self.report(window is not None, f"window {title!r}"):
            self.stack.append(window)
            self.titles.append(title)
            self.check_names()
            return True
        return False

    def leave(self):
        window, title = self.stack.pop(), self.titles.pop()
        gone = wait_for(lambda: not showing(window), "the window to close")
        return self.report(bool(gone), f"window {title!r} closed")

    def check_names(self):
        """Every shown control a person can reach has a name to be read out."""
        for acc in walk(self.stack[-1]):
            if role_of(acc) in NAMED_ROLES and showing(acc) and not norm(name_of(acc)):
                parent = acc.get_parent()
                self.report(False, f"a name for the {role_of(acc)} in {role_of(parent)} "
                                   f"{name_of(parent)!r} of {self.titles[-1]!r}")

    def step_expect(self, names):
        return all([self.report(self.control(name) is not None,
                                f"{name!r} in {self.titles[-1]!r}") for name in names])

    def step_tab(self, caption):
        tab = self.control(caption, {"page tab"})
        if not self.report(tab is not None, f"tab {caption!r}"):
            return False
        self.actions.press(tab)
        current = wait_for(lambda: tab.get_state_set().contains(Atspi.StateType.SELECTED)
                           or norm(name_of(tab.get_parent())) == caption, caption)
        self.report(bool(current), f"tab {caption!r} current")
        self.check_names()
        return bool(current)

    def step_click(self, name, count=1):
        item = self.control(name)
        if not self.report(item is not None, f"item {name!r}"):
            return False
        self.desktop.click(centre(item), count)
        time.sleep(0.3)
        self.check_names()
        return True

    def step_double_click(self, name):
        return self.step_click(name, 2)

    def step_press(self, caption):
        button = self.control(caption, {"push button"})
        if self.report(button is not None, f"button {caption!r}"):
            self.actions.press(button)
            return True
        return False

    def step_window(self, title):
        return self.enter(title)

    def step_menu(self, caption):
        return self.open(caption)

    def step_shot(self, name):
        if self.shots is None:
            return True
        time.sleep(0.5)  # let the window paint
        window = self.desktop.x_window(self.titles[-1])
        path = os.path.join(self.shots, f"dialog_{name}.png")
        subprocess.run(["import", "-window", hex(window) if window else "root", path], check=True)
        print(f"wrote    {path}")
        return True

    def step_close(self, caption):
        return self.step_press(caption) and self.leave()

    def step_escape(self, _):
        self.desktop.key("Escape")
        return self.leave()


def select_first_item(desktop, window, project_dir):
    """Clicks the first tree item, so the edit command has a node."""
    first = read_records(os.path.join(project_dir, "Contents.tdb"))[0][1]
    item = wait_for(lambda: next((a for a in walk(window) if name_of(a) == first
                                  and role_of(a) not in ("label",)), None), first)
    if item is not None:
        desktop.click(centre(item))
        time.sleep(0.3)
    return item is not None


def main(program, sample, shots=None):
    run = ProgramRun(program, sample)
    # The API tester is offered once the help has been built.
    open(os.path.splitext(run.project)[0] + ".chm", "wb").close()
    if shots is not None:
        os.makedirs(shots, exist_ok=True)
    with run:
        desktop = Desktop(run.process.pid)
        main_window = desktop.main_window(run)
        if main_window is None:
            return 1
        check = Check(desktop, main_window, shots)
        check.report(select_first_item(desktop, main_window, run.project_dir), "a tree item to edit")
        for caption, steps in DIALOGS:
            check.run(caption, steps)
        run.failed = bool(check.missing)
        return 1 if check.missing else 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
