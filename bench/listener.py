#!/usr/bin/env python3
"""A screen reader's ears without its voice, for bench/run: listens on the accessibility bus to
every object, window and focus event, as Orca does, so that a program with its accessibility on
sends them all, and says "listening" on stdout once it does. It reads nothing back and ends by
itself after SECONDS (3600), or when stdin closes.

Usage: listener.py [SECONDS]"""

import signal
import sys
import threading

import pyatspi


def main():
    seconds = int(sys.argv[1]) if len(sys.argv) > 1 else 3600
    if not 0 < seconds <= 86400:
        print(__doc__, file=sys.stderr)
        return 2
    heard = [0]

    def on_event(event):
        heard[0] += 1

    pyatspi.Registry.registerEventListener(on_event, "object:", "window:", "focus:")
    signal.signal(signal.SIGALRM, lambda *_: pyatspi.Registry.stop())
    signal.alarm(seconds)
    # The caller holds stdin open while it measures; closing it ends the listener.
    threading.Thread(target=lambda: (sys.stdin.read(), pyatspi.Registry.stop()),
                     daemon=True).start()
    print("listening", flush=True)
    pyatspi.Registry.start()
    print(f"events heard: {heard[0]}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
