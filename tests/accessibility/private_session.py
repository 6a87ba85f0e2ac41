#!/usr/bin/env python3
"""Runs a command in a D-Bus session of its own with a HOME and an XDG_RUNTIME_DIR of its own,
so that the accessibility bus it starts, whose socket lies under XDG_RUNTIME_DIR (or under
HOME without it), is no other run's or program's, and no other run can remove it.

Usage: private_session.py COMMAND [ARGUMENT...]
The folders are removed when the command ends; its exit status is this one's."""

import os
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="tesu-a11y-") as root:
        home = os.path.join(root, "home")
        runtime = os.path.join(root, "runtime")
        for folder in (home, runtime):
            os.mkdir(folder, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        # Nothing of the caller's own session may reach the command.
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY",
                     "WAYLAND_DISPLAY"):
            env.pop(name, None)
        return subprocess.run(["dbus-run-session", "--", *sys.argv[1:]], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
