#!/usr/bin/env python3
"""What Orca says for a move made with the keys: the program runs on its own Xvfb as in
keyboard_game_test.py, Orca runs beside it with no speech synthesizer, so that it says nothing
aloud, and its debug file records every utterance it would speak. Run inside
private_session.py.

Usage: orca_move_test.py TESU_BINARY
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import STEP_SECONDS, Failure, Session, wait_until  # noqa: E402
from late_reader_test import start_bus  # noqa: E402

# Qt hands each key to Orca first and waits for its answer, which a busy Orca gives late; a
# step may take two of the bus's 25-second reply deadlines.
ORCA_STEP_SECONDS = 2 * STEP_SECONDS


def spoken(debug_file):
    """Orca's utterances so far, in order."""
    try:
        with open(debug_file, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
    except FileNotFoundError:
        return []
    return [line.split("SPEECH OUTPUT: ", 1)[1] for line in lines if "SPEECH OUTPUT: " in line]


def wait_said(session, debug_file, text):
    """Waits until Orca's debug file holds the utterance. Orca writes the file in blocks, so a
    Shift press, which the game ignores and Orca logs at length, now and then pushes the last
    block out."""
    last_push = time.monotonic()

    def found():
        nonlocal last_push
        if any(text in utterance for utterance in spoken(debug_file)):
            return True
        if time.monotonic() - last_push > 1:
            session.key("shift")
            last_push = time.monotonic()
        return False

    wait_until(f"Orca to say {text!r}", found, ORCA_STEP_SECONDS)


class Orca:
    """Orca beside the program, with a home of the session's, until stop. Orca refuses to
    start beside another Orca of the same user anywhere on the machine, and with --replace
    would kill it: in a process namespace of its own it sees none, and the namespace's end
    ends it."""

    def __init__(self, session):
        self.session = session
        home = session.config.name
        self.log = os.path.join(home, "orca-debug.out")
        self.env = dict(session.env, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_CACHE_HOME=os.path.join(home, "cache"))
        self.output = open(os.path.join(home, "orca-output.txt"), "w+", encoding="utf-8")
        self.process = None

    def start(self):
        """Starts Orca and waits until it speaks. Orca itself, beside a loaded machine's
        other tests, has now and then never come up; it is given one more start before the
        test says so."""
        for attempt in range(2):
            self.process = subprocess.Popen(
                ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
                 "--kill-child", "orca", f"--debug-file={self.log}"], env=self.env,
                stdout=self.output, stderr=subprocess.STDOUT)
            try:
                wait_said(self.session, self.log, "Screen reader on.")
                return
            except Failure:
                if attempt == 1:
                    raise
                print("Orca did not come up; started again. It printed:", self.printed(),
                      sep="\n", file=sys.stderr)
                self.stop()

    def printed(self):
        self.output.seek(0)
        return self.output.read()[-4000:]

    def report(self):
        print("Orca said:", *spoken(self.log)[-20:], sep="\n  ", file=sys.stderr)
        print("Orca printed:", self.printed(), sep="\n", file=sys.stderr)

    def stop(self):
        if self.process is not None:
            self.process.kill()
            self.process.wait(timeout=STEP_SECONDS)
            self.process = None

    def close(self):
        self.stop()
        self.output.close()


def run(session, orca_log):
    session.key("Left")  # shows the cursor on player 1's Ring
    wait_said(session, orca_log, "file 2 rank 4: Player 1 Ring check box not checked")
    session.key("Up")
    session.key("Right")
    wait_said(session, orca_log, "file 1 rank 3: Player 1 Triangle check box not checked")
    session.key("Return")
    session.key("Up")
    wait_said(session, orca_log, "file 1 rank 2: empty, legal destination")
    session.key("space")
    wait_said(session, orca_log,
              "Player 1 Triangle from file 1 rank 3 to file 1 rank 2. Player 2 turn, 2 turn")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    # As on a desktop: the accessibility bus is there, the program starts with no reader
    # listening, and Orca starts after it. What Orca says of TESU is waited for only once it
    # speaks.
    start_bus()
    session = Session(sys.argv[1], always_on=False)
    orca = Orca(session)
    try:
        orca.start()
        run(session, orca.log)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        orca.report()
        return 1
    finally:
        orca.close()
        session.close()
    print("passed: Orca says the places, the selection and the move")
    return 0


if __name__ == "__main__":
    sys.exit(main())
