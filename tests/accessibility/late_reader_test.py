#!/usr/bin/env python3
"""A screen reader started after the program hears it. The program starts with no client
listening, first with the accessibility bus started only later, as a reader's start starts
it, then with the bus already there. While no client listens a key on the board sends no
event at all; then the bus's status says a reader listens, as a reader's start sets it, and
within 2 s the program is on the bus with its board, whose focus follows the keys.

Usage: late_reader_test.py TESU_BINARY
Run inside private_session.py. Every wait has a deadline; the first that passes ends the test
with a failure."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import (Failure, Reader, Session, find_application,  # noqa: E402
                                wait_until)

import pyatspi  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

HEARD_SECONDS = 2
QUIET_SECONDS = 1.5
DEADLINE_MS = 30_000


def status_bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION)


def call_bus(method, parameters, reply_type):
    return status_bus().call_sync("org.a11y.Bus", "/org/a11y/bus", *method, parameters,
                                  GLib.VariantType(reply_type) if reply_type else None,
                                  Gio.DBusCallFlags.NONE, DEADLINE_MS)


def start_bus():
    """The bus launcher starts when first asked, here as a reader asks it."""
    call_bus(("org.a11y.Bus", "GetAddress"), None, "(s)")


def set_status(name, value):
    call_bus(("org.freedesktop.DBus.Properties", "Set"),
             GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", value))), None)


class Events:
    """The focus events the program sends, as a reader receives them."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:focused")

    def heard(self, event):
        try:
            application = event.source.getApplication()
            if application is not None and application.name == "TESU" and event.detail1:
                self.seen.append(event.source.name)
        except Exception:  # an object that went away while it was read
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return self.seen

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.heard, "object:state-changed:focused")


def heard_within(what, events, ready, seconds=HEARD_SECONDS):
    """Waits for ready() with the events pumped; fails after seconds."""
    def check():
        events.pump()
        return ready()
    return wait_until(what, check, seconds)


def run(tesu, bus_first):
    where = "with the bus there first" if bus_first else "with the bus started later"
    if bus_first:
        start_bus()
    session = Session(tesu, always_on=False)
    events = None
    try:
        # The first arrow shows the keyboard cursor and gives its place the focus.
        session.key("Left")
        if not bus_first:
            start_bus()  # as a reader's start does
            wait_until(f"{where}: TESU on the bus within {HEARD_SECONDS} s of its start",
                       find_application, HEARD_SECONDS)
        events = Events()
        session.key("Up")
        end = time.monotonic() + QUIET_SECONDS
        while time.monotonic() < end:
            if events.pump():
                raise Failure(f"{where}: focus events with no client listening: {events.seen}")
            time.sleep(0.05)

        # Said by a reader as it starts; the keys go on until the board is heard.
        set_status("IsEnabled", True)
        keys = iter(["Left", "Right"] * 20)

        def place_heard():
            if any(":" in name for name in events.seen):
                return True
            session.key(next(keys))
            return False

        heard_within(f"{where}: a focus event for a place within {HEARD_SECONDS} s of the "
                     "status", events, place_heard)
        reader = Reader(wait_until(f"{where}: TESU on the bus", find_application))
        wait_until(f"{where}: the focus on a place",
                   lambda: any(reader.focused(i) for i in range(49)))
    finally:
        if events is not None:
            events.close()
        session.close()
        set_status("IsEnabled", False)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        for bus_first in (False, True):
            run(sys.argv[1], bus_first)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed: a reader started later hears the program within 2 s, and none is heard "
          "before")
    return 0


if __name__ == "__main__":
    sys.exit(main())
