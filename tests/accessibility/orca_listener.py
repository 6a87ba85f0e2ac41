"""Orca beside the program for the tests of what a screen reader says: started after the
program with no speech synthesizer, so that it says nothing aloud, its debug file records every
utterance it would speak. run_with_orca runs a test's steps with it and ends them alike: a
failure printed with Orca's last words, Orca and the program closed."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import STEP_SECONDS, Failure, wait_until  # noqa: E402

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


def wait_said(session, debug_file, text, since=0):
    """Waits until Orca's debug file holds the utterance, after the first `since` of them. Orca
    writes the file in blocks, so a Shift press, which the game ignores and Orca logs at
    length, now and then pushes the last block out."""
    last_push = time.monotonic()

    def found():
        nonlocal last_push
        if any(text in utterance for utterance in spoken(debug_file)[since:]):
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


def run_with_orca(session, steps, passed):
    """Runs steps(orca) with an Orca made beside the session, which steps starts when it should;
    then closes both. The exit status: 0 with a line that says what passed, 1 with the failure
    and what Orca said and printed."""
    orca = Orca(session)
    try:
        steps(orca)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        orca.report()
        return 1
    finally:
        orca.close()
        session.close()
    print(f"passed: {passed}")
    return 0
