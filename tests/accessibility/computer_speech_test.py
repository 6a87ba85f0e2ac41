#!/usr/bin/env python3
"""What a screen reader hears of a game against the computer: the computer's move, a takeback
and a hint, read from the status line on the accessibility bus and from what Orca would say.
The program runs on its own Xvfb as in keyboard_game_test.py, and Orca beside it with no speech
synthesizer, its debug file recording every utterance. The test runs itself inside
dbus-run-session with a HOME and an XDG_RUNTIME_DIR of its own, so that neither the bus nor
Orca meets the user's.

Usage: computer_speech_test.py TESU_BINARY
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import Failure, Reader, Session, find_application, wait_until  # noqa: E402
from orca_move_test import spoken, wait_said  # noqa: E402

INSIDE = "TESU_SPEECH_TEST_INSIDE"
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
    wait_said(session, orca_log, "file 2 rank 4: Player 1 Ring")
    session.key("Up")
    session.key("Right")
    session.key("Return")  # player 1's Triangle on file 1 rank 3, d2
    session.key("Up")
    session.key("space")
    hear(session, reader, orca_log,
         r"Computer: Player 2 [A-Z][^.]* from file \d rank \d to file \d rank \d[^.]*\. "
         r"Player 1 turn, 3 turn", "the computer's move")
    session.key("BackSpace")
    hear(session, reader, orca_log, rf"Took back {SQUARES}, d2 to d3\. Player 1 turn, 1 turn",
         "the takeback of both moves")
    session.key("h")
    hear(session, reader, orca_log, rf"Hint: {KIND} {SQUARES}\. Player 1 turn, 1 turn",
         "the hint")


def inside(tesu):
    session = Session(tesu, ["--computer", "2", "--level", "1"])
    home = os.environ["HOME"]
    orca_log = os.path.join(home, "orca-debug.out")
    env = dict(session.env, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"))
    orca_output = open(os.path.join(home, "orca-output.txt"), "w+", encoding="utf-8")
    # Orca replaces no other: it refuses to start beside another Orca of this user, so it
    # waits for any to end. Started by the interpreter, it is no process named "orca" that
    # another's --replace would end.
    wait_until("the end of another Orca of this user", lambda: subprocess.run(
        ["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode == 1,
        300)
    orca = subprocess.Popen([sys.executable, shutil.which("orca"), f"--debug-file={orca_log}"],
                            env=env, stdout=orca_output, stderr=subprocess.STDOUT)
    try:
        wait_said(session, orca_log, "Screen reader on.")
        run(session, orca_log)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        print("Orca said:", *[u for u in spoken(orca_log) if "shift" not in u][-20:], sep="\n  ",
              file=sys.stderr)
        orca_output.seek(0)
        print("Orca printed:", orca_output.read()[-4000:], sep="\n", file=sys.stderr)
        return 1
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=30)
        except subprocess.TimeoutExpired:
            orca.kill()
        orca_output.close()
        session.close()
    print("passed: the computer's move, the takeback and the hint are heard")
    return 0


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if os.environ.get(INSIDE):
        return inside(sys.argv[1])
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, **{INSIDE: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable,
                               os.path.abspath(__file__), sys.argv[1]], env=env,
                              timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main())
