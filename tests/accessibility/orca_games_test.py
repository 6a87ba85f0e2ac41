#!/usr/bin/env python3
"""What Orca says at every step of two more whole games played with the keys: one won by the
Ring's arrival on the far rank, which the next board move turns into the win, and one drawn at
turn 300 by the two Rings stepping out and back. Each game runs in a program and an Orca of its
own, as in orca_move_test.py; every key must be answered with its words and none with a role's
noise. Run inside private_session.py.

Usage: orca_games_test.py TESU_BINARY arrival|draw
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import Failure, Game, Session, cell_column, wait_until  # noqa: E402
from late_reader_test import start_bus  # noqa: E402
from orca_listener import ORCA_STEP_SECONDS, run_with_orca  # noqa: E402
from orca_move_test import NOISE, Steps  # noqa: E402


class Heard:
    """Orca's debug file read as it grows: a game of 299 plies makes it long, and reading it
    whole at every poll would make each step slower than the last."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.utterances = []

    def all(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return self.utterances
        lines = (self.partial + text).split("\n")
        self.partial = lines.pop()
        self.utterances += [line.split("SPEECH OUTPUT: ", 1)[1] for line in lines
                            if "SPEECH OUTPUT: " in line]
        return self.utterances


class QuickSteps(Steps):
    """Steps that read Orca's words as they come."""

    def __init__(self, session, orca_log):
        super().__init__(session, orca_log)
        self.heard = Heard(orca_log)

    def wait_said(self, text, since):
        # Orca writes its file in blocks; a Shift press, which the game ignores and Orca logs
        # at length, pushes the last one out. Orca answers in tens of milliseconds, so the words
        # not yet in the file after a fifth of a second are waiting in that block.
        last_push = time.monotonic()

        def found():
            nonlocal last_push
            if any(text in u for u in self.heard.all()[since:]):
                return True
            if time.monotonic() - last_push > 0.2:
                self.session.key("shift")
                last_push = time.monotonic()
            return False

        wait_until(f"Orca to say {text!r}", found, ORCA_STEP_SECONDS)

    def key(self, name, said, window=None):
        before = len(self.heard.all())
        self.session.key(name, window)
        self.wait_said(said, before)
        noisy = [u for u in self.heard.all()[before:] if any(n in u for n in NOISE)]
        if noisy:
            raise Failure(f"Orca said {noisy!r} after {name}")

    def move(self, game, frm, to, arrives=False, ends=None):
        """A board move chosen with the keys: Return on the piece, space on its destination.
        What the move is said with comes from `game`; an arrival adds its words, and a move
        that ends the game is said before the box's `ends`."""
        self.walk_to(game, cell_column(frm[0]), frm[1])
        chosen = game.piece(game.board[frm]).split(" ", 2)[2]
        self.key("Return", f"{chosen} selected, ")
        self.walk_to(game, cell_column(to[0]), to[1])
        said = game.move(frm, to)
        if arrives:
            said += ", the Ring has arrived"
        if ends is None:
            self.key("space", game.status(said))
            return said
        before = len(self.heard.all())
        self.key("space", said)
        self.wait_said(ends, before)
        if sum(ends in u for u in self.heard.all()[before:]) != 1:
            raise Failure(f"{ends!r} was said more than once")
        return said


def arrival_game(steps, session):
    """Player 1's Ring walks up the c file and arrives on d5 taking the Star; player 2's next
    board move, which does not take it, ends the game for player 1."""
    game = Game()
    steps.key("Left", "c1: Player 1 Ring")
    steps.move(game, (2, 4), (2, 3))
    steps.move(game, (4, 0), (4, 1))
    steps.move(game, (2, 3), (2, 2))
    steps.move(game, (4, 1), (4, 2))
    steps.move(game, (2, 2), (2, 1))
    steps.move(game, (4, 2), (4, 1))
    steps.move(game, (2, 1), (1, 0), arrives=True)
    said = steps.move(game, (4, 1), (4, 2), ends="Player 1 Win!!")
    steps.wait_said(f"{said}. The Ring has arrived", 0)
    over = "Game over: Player 1 wins, the Ring has arrived. Ctrl+N starts a new game"
    steps.key("Return", over, session.box_window("TESU"))
    steps.key("Up", over)
    steps.key("ctrl+n", "New game. Player 1 to move")


def drawn_game(steps, session):
    """The two Rings step out and back, 299 plies without a capture, and the counter reaches
    300."""
    game = Game()
    steps.key("Left", "c1: Player 1 Ring")
    out_and_back = [((2, 4), (2, 3)), ((2, 0), (2, 1)), ((2, 3), (2, 4)), ((2, 1), (2, 0))]
    for ply in range(299):
        frm, to = out_and_back[ply % 4]
        steps.move(game, frm, to, ends="300 turn over, draw." if ply == 298 else None)
    if game.turn != 300:
        raise Failure(f"the game's own count reached {game.turn}, not 300")
    over = "Game over: Drawn game, turn 300. Ctrl+N starts a new game"
    steps.key("Return", over, session.box_window("TESU"))
    steps.key("Return", over)
    steps.key("ctrl+n", "New game. Player 1 to move")


def main():
    games = {"arrival": arrival_game, "draw": drawn_game}
    if len(sys.argv) != 3 or sys.argv[2] not in games:
        print(__doc__, file=sys.stderr)
        return 2
    start_bus()
    session = Session(sys.argv[1], always_on=False)
    started = time.monotonic()

    def steps(orca):
        orca.start()
        games[sys.argv[2]](QuickSteps(session, orca.log), session)
        print(f"every step said in {time.monotonic() - started:.1f} s")

    return run_with_orca(session, steps, f"Orca says every step of the {sys.argv[2]} game")


if __name__ == "__main__":
    sys.exit(main())
