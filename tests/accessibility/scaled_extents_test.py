#!/usr/bin/env python3
"""Where a screen reader or a magnifier is told the frame and the board's places are: in the
screen's own pixels at every scale. Under openbox, at QT_SCALE_FACTOR 1 and 2, the frame's
extents are its X window's (its place to the pixel that Qt rounds at 2), and each of the 49 places, the status line and the board itself
lie at twice their distance from the frame's corner and twice their size at 2 as at 1.

Usage: scaled_extents_test.py TESU_BINARY
Run inside private_session.py. Every wait has a deadline; the first that passes ends the test
with a failure."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import (STEP_SECONDS, Failure, Reader, Session,  # noqa: E402
                                find_application, wait_until)

import pyatspi  # noqa: E402

SCALES = (1, 2)
# Room for the window at 2, 2024 × 1136 with its bars.
SCREEN = "2600x1600x24"


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def window_geometry(session):
    """The X window's own upper-left corner on the screen and its size, without the window
    manager's frame."""
    info = subprocess.run(["xwininfo", "-id", session.window], env=session.env,
                          capture_output=True, text=True, timeout=STEP_SECONDS).stdout
    value = {name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
             for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"],
            value["Height"])


def measure(tesu, scale):
    """The frame's extents, its X window's geometry, and the extents of the board and of its
    children, each from the frame's corner."""
    session = Session(tesu, window_manager=True, screen=SCREEN,
                      extra_env={"QT_SCALE_FACTOR": str(scale)})
    try:
        reader = Reader(wait_until("TESU on the accessibility bus", find_application))
        frame = reader.view
        while frame.getRoleName() != "frame":
            frame = frame.parent
        # The window manager places the window once it is mapped.
        window = wait_until("the frame where its window is", lambda: (
            extents(frame) == window_geometry(session) and window_geometry(session)),
            STEP_SECONDS) if scale == 1 else window_geometry(session)
        x, y = extents(frame)[:2]
        parts = {"board": extents(reader.view)}
        for index in range(reader.view.childCount):
            px, py, w, h = extents(reader.view.getChildAtIndex(index))
            parts[f"child {index}"] = (px - x, py - y, w, h)
        bx, by, bw, bh = parts["board"]
        parts["board"] = (bx - x, by - y, bw, bh)
        return extents(frame), window, parts
    finally:
        session.close()


def run(tesu):
    measured = {scale: measure(tesu, scale) for scale in SCALES}
    problems = []
    for scale, (frame, window, _) in measured.items():
        # Qt keeps the window's place in its device-independent pixels, which at 2 cannot
        # hold an odd one: the place may be a pixel off, the size may not.
        if frame[2:] != window[2:] or any(abs(a - b) > scale - 1
                                          for a, b in zip(frame[:2], window[:2])):
            problems.append(f"at {scale}: the frame at {frame}, its window at {window}")
    ones = measured[1][2]
    for scale, (_, _, parts) in measured.items():
        for name, one in ones.items():
            expected = tuple(scale * value for value in one)
            if parts.get(name) != expected:
                problems.append(f"at {scale}: {name} at {parts.get(name)}, not {expected}")
    if problems:
        raise Failure("extents not in the screen's pixels:\n  " + "\n  ".join(problems[:12]))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print("passed: the frame and the board's places in the screen's own pixels at 1 and 2")
    return 0


if __name__ == "__main__":
    sys.exit(main())
