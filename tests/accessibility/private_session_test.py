#!/usr/bin/env python3
"""The accessibility bus of a test is its own: inside private_session.py, HOME and
XDG_RUNTIME_DIR are folders no one else uses, and the bus launcher, started by the first
question to it, puts the accessibility bus's socket under that XDG_RUNTIME_DIR.

Usage: private_session_test.py (inside private_session.py)"""

import os
import pwd
import sys

from gi.repository import Gio, GLib

DEADLINE_MS = 30_000


def main():
    home = os.environ.get("HOME", "")
    runtime = os.environ.get("XDG_RUNTIME_DIR", "")
    own_home = pwd.getpwuid(os.getuid()).pw_dir
    problems = []
    if not runtime or not os.path.isdir(runtime):
        problems.append(f"no XDG_RUNTIME_DIR of its own: {runtime!r}")
    if not home or os.path.realpath(home) == os.path.realpath(own_home):
        problems.append(f"the user's own HOME: {home!r}")
    for folder in (home, runtime):
        if folder and os.path.isdir(folder) and os.stat(folder).st_mode & 0o077:
            problems.append(f"{folder} open to others")
    if not problems:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                              DEADLINE_MS)
        address = reply.unpack()[0]
        socket = next((part.split("=", 1)[1] for entry in address.split(";")
                       for part in entry.split(",")[0].split(":", 1)[1:]
                       if part.startswith(("path=", "abstract="))), "")
        if not os.path.realpath(socket).startswith(os.path.realpath(runtime) + os.sep):
            problems.append(f"the accessibility bus {address!r} outside {runtime}")
    if problems:
        print("FAILED:", *problems, sep="\n  ", file=sys.stderr)
        return 1
    print("passed: the accessibility bus lies in the test's own XDG_RUNTIME_DIR")
    return 0


if __name__ == "__main__":
    sys.exit(main())
