#!/usr/bin/env python3
"""What a screen reader hears of a game against the computer: the computer's move, a takeback
and a hint, read from the status line on the accessibility bus and from what Orca would say.
The program runs on its own Xvfb as in keyboard_game_test.py, and Orca beside it as
orca_listener.py runs it. Run inside private_session.py.

Usage: computer_speech_test.py TESU_BINARY
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import Failure, Reader, Session, find_application, wait_until  # noqa: E402
from orca_listener import run_with_orca, wait_said  # noqa: E402

SQUARES = "[a-e][1-5] to [a-e][1-5]"
KIND = "(Ring|Square|Star|Disk|Triangle|Circled Triangle|Horse)"


def hear(session, reader, orca_log, pattern, what):
    """Waits until the status line says what the pattern matches, then for Orca to say it."""
    try:
        said = wait_until(f"the status line to say {what}",
                          lambda: re.fullmatch(pattern, reader.status().name) and
                          reader.status().name)
    except Failure as failure:
        raise Failure(f"{failure}; it says {reader.status().name!r}") from None
    wait_said(session, orca_log, said)
    return said


def run(session, orca_log):
    reader = Reader(wait_until("TESU on the accessibility bus", find_application))
    session.key("Left")  # shows the cursor on player 1's Ring
    wait_said(session, orca_log, "c1: Player 1 Ring")
    session.key("Up")
    session.key("Right")
    session.key("Return")  # player 1's Triangle on d2
    session.key("Up")
    session.key("space")
    hear(session, reader, orca_log,
         rf"Computer: Player 2 {KIND} {SQUARES}[^.]*\. Player 1 to move, turn 3",
         "the computer's move")
    session.key("BackSpace")
    hear(session, reader, orca_log, rf"Took back {SQUARES}, d2 to d3\. Player 1 to move, turn 1",
         "the takeback of both moves")
    session.key("h")
    hear(session, reader, orca_log, rf"Hint: {KIND} {SQUARES}",
         "the hint")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    session = Session(sys.argv[1], arguments=["--computer", "2", "--level", "1"])

    def steps(orca):
        orca.start()
        run(session, orca.log)

    return run_with_orca(session, steps, "the computer's move, the takeback and the hint are heard")


if __name__ == "__main__":
    sys.exit(main())
