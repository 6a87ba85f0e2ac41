#!/usr/bin/env python3
"""After every menu, box and dialog the keyboard is the board's again: under a window manager,
as a desktop runs it, each path below ends with the frame active and an arrow key putting the
focus on a place, read through the accessibility bus; Escape then leaves nothing behind.

- Alt+H, Escape, then a look chosen from the View menu with Alt+V A W;
- Alt+H, Escape, then Alt+H A for the About box and Return to close it;
- with Orca listening, as the fault was found: Open (Ctrl+O), a file's name typed and Return
  while the name completer's popup shows. Orca hands Qt each key back late, which lets the
  dialog close before its popup.

Usage: focus_return_test.py TESU_BINARY
Run inside private_session.py. Every wait has a deadline; the first that passes ends the test
with a failure."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import Reader, Session, find_application, wait_until  # noqa: E402
from late_reader_test import start_bus  # noqa: E402
from orca_listener import run_with_orca  # noqa: E402

import pyatspi  # noqa: E402

FILE_NAME = "sample.tsu"
KEY_PACE_SECONDS = 1


class Screen:
    """The program's windows that show, the frame among them: menus, dialogs and popups."""

    def __init__(self, session):
        self.session = session

    def windows(self):
        return self.session.xdotool("search", "--onlyvisible", "--class", "tesu",
                                    check=False).split()

    def key(self, key):
        """Presses key, then waits as long as a person who listens to Orca would: Qt has Orca
        see each key first and handles it once Orca hands it back, and a key pressed before
        then may overtake it."""
        self.session.key(key)
        time.sleep(KEY_PACE_SECONDS)

    def key_then(self, key, count, what):
        """Presses key and waits until count windows show."""
        self.key(key)
        wait_until(f"{what} after {key} ({count} windows)", lambda: len(self.windows()) == count)


def open_with_the_completer(screen):
    screen.key_then("ctrl+o", 2, "the Open dialog")
    # The popup comes once the folder's files are read and the name matches one of them.
    screen.session.xdotool("type", "--delay", "100", FILE_NAME)
    wait_until("the completer's popup", lambda: len(screen.windows()) == 3)
    screen.key_then("Return", 1, "the Open dialog closed")


def look_after_a_menu_left(screen):
    screen.key_then("alt+h", 2, "the Help menu")
    screen.key_then("Escape", 1, "the Help menu closed")
    screen.key_then("alt+v", 2, "the View menu")
    screen.key_then("a", 3, "the looks' submenu")
    screen.key_then("w", 1, "the menus closed")


def about_after_a_menu_left(screen):
    screen.key_then("alt+h", 2, "the Help menu")
    screen.key_then("Escape", 1, "the Help menu closed")
    screen.key_then("alt+h", 2, "the Help menu")
    screen.key_then("a", 2, "the About box")
    screen.key_then("Return", 1, "the About box closed")


MENU_PATHS = [("a look after a menu was left", look_after_a_menu_left),
              ("About after a menu was left", about_after_a_menu_left)]
ORCA_PATHS = [("Open with the completer", open_with_the_completer)]


def run(session, paths):
    application = wait_until("TESU on the accessibility bus", find_application)
    reader = Reader(application)
    frame = reader.view
    while frame.getRoleName() != "frame":
        frame = frame.parent
    screen = Screen(session)

    def active():
        frame.clear_cache()
        return frame.getState().contains(pyatspi.STATE_ACTIVE)

    def focused_place():
        return next((i for i in range(49) if reader.focused(i)), None)

    wait_until("the frame active at the start", active)
    wait_until("the frame alone on the screen", lambda: len(screen.windows()) == 1)
    for name, path in paths:
        path(screen)
        wait_until(f"the frame active after {name}", active)
        for key in ("Up", "Escape", "Left"):
            before = focused_place()
            screen.key(key)
            if key != "Escape":
                wait_until(f"{key} to move the focus on the board after {name}",
                           lambda: focused_place() not in (None, before))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    open(os.path.join(os.environ["HOME"], FILE_NAME), "w").close()
    start_bus()
    session = Session(sys.argv[1], window_manager=True)

    def steps(orca):
        run(session, MENU_PATHS)
        orca.start()
        run(session, ORCA_PATHS)

    return run_with_orca(session, steps, "the board has the keys after the Open dialog, a look "
                         "and the About box")


if __name__ == "__main__":
    sys.exit(main())
