#!/usr/bin/env python3
"""The real program in the desktop's language, read through the accessibility bus: every menu
item, the tool bar's buttons and tips, the status prompts, the About box, the customize dialog,
the open and save dialogs and a problem box. Under an English desktop none holds a Japanese
character and each names its texts in English; under the C locale they are the Japanese texts
the program is written in. The program runs on its own Xvfb as in keyboard_game_test.py.

Usage: language_test.py en|ja TESU_BINARY
The locale is the caller's (LANG, LANGUAGE); the test starts its own session bus, with a HOME
and XDG_RUNTIME_DIR of its own, and runs inside it. Every wait has a deadline; the first that
passes ends the test with a failure."""

import locale
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import Failure, Session, find, find_application, wait_until  # noqa: E402

# Hiragana, katakana, the CJK punctuation and ideographs, the full-width forms.
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")

# Texts each language must show, as the bus gives them (Qt leaves the & of a mnemonic out).
EXPECTED = {
    "ja": {
        "look menu": "アプリケーションの外観(A)",
        "looks": ["ブルー スタイル(B)", "ブラック スタイル(L)", "シルバー スタイル(S)",
                  "アクア スタイル(A)"],
        "tool bar": "標準",
        "tips": ["新規", "開く", "保存", "切り取り", "コピー", "貼り付け", "印刷",
                 "バージョン情報"],
        "customize button": "カスタマイズ...",
        "idle": "準備完了",
        "prompts": ["新しくゲームを始める", "既存のドキュメントを開く",
                    "作業中のドキュメントを上書きして保存",
                    "プログラム情報、バージョン、著作権を表示します。", "アプリケーションを終了する"],
        "about": "TESU について",
        "about text": "TESU、バージョン 1.0",
        "customize": "カスタマイズ",
        "customize texts": ["新規作成(N)", "名前の変更(R)", "閉じる", "すべてのコマンド"],
        "open": "開く",
        "save": "名前を付けて保存",
        "qt button": "キャンセル",
        "problem": "/dev/null を開けません。",
    },
    "en": {
        "look menu": "Application Look(A)",
        "looks": ["Blue Style(B)", "Black Style(L)", "Silver Style(S)", "Aqua Style(A)"],
        "tool bar": "Standard",
        "tips": ["New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About"],
        "customize button": "Customize...",
        "idle": "Ready",
        "prompts": ["Start a new game", "Open an existing document", "Save the active document",
                    "Display program information, version number and copyright",
                    "Quit the application"],
        "about": "About TESU",
        "about text": "TESU, Version 1.0",
        "customize": "Customize",
        "customize texts": ["New", "Rename", "Close", "All Commands"],
        "open": "Open",
        "save": "Save As",
        "qt button": "Cancel",
        "problem": "Cannot open /dev/null.",
    },
}


def texts(root, depth=12):
    """Every name and description under root, root included."""
    found = []
    try:
        found += [t for t in (root.name, root.description) if t]
        children = list(root) if depth > 0 else []
    except Exception:  # an object that went away while it was read
        return found
    for child in children:
        if child is not None:
            found += texts(child, depth - 1)
    return found


def window(application, title):
    """The top-level object of the window with that title, the game's own frame excepted."""
    return wait_until(f"the window {title!r} on the bus", lambda: next(
        (w for w in list(application)[1:] if w is not None and w.name == title), None))


class Check:
    def __init__(self, session, language):
        self.session = session
        self.expected = EXPECTED[language]
        self.english = language == "en"
        self.read = []  # (where, text) of everything read

    def saw(self, where, found):
        self.read += [(where, text) for text in found]

    def expect_in(self, where, found, wanted):
        missing = [text for text in wanted if text not in found]
        if missing:
            raise Failure(f"{where}: {missing} not among {found}")

    def main_window(self, application):
        frame = application[0]
        menu_bar = wait_until("the menu bar", lambda: find(
            frame, lambda o: o.getRoleName() == "menu bar"))
        menus = texts(menu_bar)
        self.saw("menus", menus)
        self.expect_in("menus", menus, [self.expected["look menu"], *self.expected["looks"]])

        tool_bar = wait_until("the tool bar", lambda: find(
            frame, lambda o: o.getRoleName() == "tool bar"))
        if tool_bar.name != self.expected["tool bar"]:
            raise Failure(f"the tool bar is named {tool_bar.name!r}")
        buttons = [b for b in tool_bar if b is not None and b.getRoleName() == "push button"]
        self.saw("tool bar", texts(tool_bar))
        self.expect_in("tool tips", [b.description for b in buttons], self.expected["tips"])
        self.expect_in("tool bar", [b.name for b in buttons],
                       [self.expected["customize button"]])

        # The prompt of each button the pointer rests on, read from the status bar.
        status_bar = find(frame, lambda o: o.getRoleName() == "status bar")
        message = wait_until("the status bar's message", lambda: next(
            (label for label in status_bar if label is not None and label.name ==
             self.expected["idle"]), None))
        prompts = []
        for button in (b for b in buttons if b.description):  # the customize button has none
            box = button.queryComponent().getExtents(0)  # screen coordinates
            self.session.xdotool("mousemove", "--sync", str(box.x + box.width // 2),
                                 str(box.y + box.height // 2))
            # Print has a tip but no prompt: the message pane goes blank.
            prompts += wait_until(f"the message for {button.name!r}", lambda: message.name !=
                                  self.expected["idle"] and [message.name])
            self.session.xdotool("mousemove", "--sync", "0", "0")
            wait_until("the idle message again", lambda: message.name == self.expected["idle"])
        # And of the first menu's two items as the keys walk down it.
        self.session.key("alt+f")
        prompts.append(self.prompt_after(message, self.expected["idle"]))
        self.session.xdotool("key", "Down")
        prompts.append(self.prompt_after(message, prompts[-1]))
        self.session.xdotool("key", "Escape", "Escape")
        wait_until("the idle message after the menu", lambda: message.name == self.expected["idle"])
        self.saw("status prompts", prompts)
        self.expect_in("status prompts", prompts, self.expected["prompts"])
        return buttons

    def prompt_after(self, message, shown):
        """The next prompt in the message pane after the text shown there."""
        return wait_until(f"a prompt after {shown!r}", lambda: message.name not in (
            shown, self.expected["idle"]) and message.name)

    def about_box(self, application):
        self.session.key("alt+h")
        self.session.key("a")
        about = window(application, self.expected["about"])
        found = wait_until("the About box's text", lambda: texts(about))
        self.saw("About box", found)
        if not any(self.expected["about text"] in text for text in found):
            raise Failure(f"the About box says {found}")
        self.session.key("Return", self.session.box_window(self.expected["about"]))
        wait_until("the About box to close", lambda: self.gone(application, about.name))

    def customize_dialog(self, application, buttons):
        # The tool bar's customize button opens a menu whose one item opens the dialog.
        button = next(b for b in buttons if b.name == self.expected["customize button"])
        box = button.queryComponent().getExtents(0)
        before = self.windows()
        self.session.xdotool("mousemove", "--sync", str(box.x + box.width // 2),
                             str(box.y + box.height // 2), "click", "1")
        # The menu is a window of its own, which Qt does not put on the bus.
        wait_until("the customize button's menu", lambda: len(self.windows()) > len(before))
        self.session.xdotool("key", "Down", "Return")
        dialog = window(application, self.expected["customize"])
        found = wait_until("the customize dialog's texts", lambda: texts(dialog))
        self.saw("customize dialog", found)
        self.expect_in("customize dialog", found, self.expected["customize texts"])
        self.session.key("Escape", self.session.box_window(self.expected["customize"]))
        wait_until("the customize dialog to close", lambda: self.gone(application, dialog.name))

    def file_dialogs(self, application):
        self.session.key("ctrl+s")
        save = window(application, self.expected["save"])
        found = wait_until("the save dialog's buttons", lambda: texts(save))
        self.saw("save dialog", found)
        self.expect_in("save dialog", found, [self.expected["qt button"]])
        self.session.key("Escape", self.session.box_window(self.expected["save"]))
        wait_until("the save dialog to close", lambda: self.gone(application, save.name))

        # A name typed into the open dialog that is no regular file: the program's own box.
        self.session.key("ctrl+o")
        opened = window(application, self.expected["open"])
        found = wait_until("the open dialog's buttons", lambda: texts(opened))
        self.saw("open dialog", found)
        self.expect_in("open dialog", found, [self.expected["qt button"]])
        dialog_window = self.session.box_window(self.expected["open"])
        self.session.xdotool("windowfocus", "--sync", dialog_window)
        self.session.xdotool("type", "--delay", "20", "/dev/null")
        self.session.key("Return", dialog_window)
        box = wait_until("the problem box", lambda: find(application, lambda o: any(
            self.expected["problem"] in text for text in (o.name, o.description))))
        self.saw("problem box", [box.name, box.description])
        self.session.key("Return", self.session.box_window("TESU"))
        wait_until("the problem box to close", lambda: find(application, lambda o: any(
            self.expected["problem"] in text for text in (o.name, o.description))) is None)

    def windows(self):
        """The program's windows on the screen."""
        return self.session.xdotool("search", "--onlyvisible", "--pid",
                                    str(self.session.tesu.pid), check=False).split()

    @staticmethod
    def gone(application, title):
        return all(w is None or w.name != title for w in list(application)[1:])

    def no_japanese_in_english(self):
        if not self.english:
            return
        japanese = [(where, text) for where, text in self.read if JAPANESE.search(text)]
        if japanese:
            raise Failure(f"Japanese under an English desktop: {japanese}")


def run(language, tesu):
    try:
        locale.setlocale(locale.LC_ALL, "")
    except locale.Error:
        print(f"the C library has no locale {os.environ.get('LANG')!r}: Qt reads the "
              "variables all the same")
    session = Session(tesu)
    try:
        application = wait_until("TESU on the accessibility bus", find_application)
        check = Check(session, language)
        buttons = check.main_window(application)
        check.about_box(application)
        check.customize_dialog(application, buttons)
        check.file_dialogs(application)
        check.no_japanese_in_english()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    for where in dict.fromkeys(where for where, _ in check.read):
        print(f"{where}: " + " | ".join(t for w, t in check.read if w == where))
    print(f"passed: {len(check.read)} texts read in {language}")
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--inside":
        return run(sys.argv[2], sys.argv[3])
    if len(sys.argv) != 3 or sys.argv[1] not in EXPECTED:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"))
        return subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--inside",
                               sys.argv[1], sys.argv[2]], env=env, timeout=540).returncode


if __name__ == "__main__":
    sys.exit(main())
