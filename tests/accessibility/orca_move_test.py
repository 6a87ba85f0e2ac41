#!/usr/bin/env python3
"""What Orca says at every step of a whole game played with the keys, won by capturing the
Ring: the program runs on its own Xvfb as in keyboard_game_test.py, Orca runs beside it with no
speech synthesizer, so that it says nothing aloud, and its debug file records every utterance it
would speak. Every key must be answered with its words, and none with a role's noise such as
"check box not checked" or "status bar". Run inside private_session.py, under an English
desktop; with --japanese, under the C locale, it hears one move said in Japanese.

Usage: orca_move_test.py [--japanese] TESU_BINARY
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_game_test import (SAMPLE_GAME, Failure, Game, Session,  # noqa: E402
                                board_index, cell_column, find, find_application,
                                hand_column_row, wait_until)
from late_reader_test import start_bus  # noqa: E402
from orca_listener import run_with_orca, spoken, wait_said  # noqa: E402

# Words Orca adds for roles that a place or the status line must not have.
NOISE = ("check box", "not checked", "status bar", "statusbar", "notification")


class Steps:
    """Presses keys and waits for Orca to say what each one should, and for nothing noisy."""

    def __init__(self, session, orca_log):
        self.session = session
        self.orca_log = orca_log
        self.column, self.row = 5, 4  # player 1's Ring, as keyboard_game_test.Cursor counts

    def key(self, name, said, window=None):
        before = len(spoken(self.orca_log))
        self.session.key(name, window)
        wait_said(self.session, self.orca_log, said, before)
        noisy = [u for u in spoken(self.orca_log)[before:] if any(n in u for n in NOISE)]
        if noisy:
            raise Failure(f"Orca said {noisy!r} after {name}")

    def arrow(self, game, name, columns, rows):
        self.column += columns
        self.row += rows
        if self.column < 3:
            index = 25 + 12 + 3 * self.row + self.column
        elif self.column > 7:
            index = 25 + 3 * (self.row - 1) + (self.column - 8)
        else:
            index = board_index(7 - self.column, self.row)
        self.key(name, game.names()[index])

    def walk_to(self, game, column, row):
        while self.column < 3 or self.column > 7:
            self.arrow(game, "Right" if self.column < 3 else "Left",
                       1 if self.column < 3 else -1, 0)
        while self.row != row:
            self.arrow(game, "Down" if self.row < row else "Up", 0, 1 if self.row < row else -1)
        while self.column != column:
            self.arrow(game, "Right" if self.column < column else "Left",
                       1 if self.column < column else -1, 0)


def run(session, orca_log):
    game = Game()
    steps = Steps(session, orca_log)
    steps.key("Left", "c1: Player 1 Ring")  # shows the cursor on player 1's Ring
    steps.key("Down", "Edge. c1: Player 1 Ring")
    # The tool bar's customize button, opened by its action as Orca opens it, says that its
    # menu opened; after Escape the board has the keys again.
    application = wait_until("TESU on the accessibility bus", find_application)
    button = wait_until("the tool bar's customize button", lambda: find(
        application, lambda o: o.getRoleName() == "push button" and o.name == "Customize..."))
    before, windows = len(spoken(orca_log)), session.windows()
    button.queryAction().doAction(0)
    wait_said(session, orca_log, "Menu opened: Customize...", before)
    wait_until("the customize menu on the screen", lambda: len(session.windows()) > len(windows))
    session.key("Escape")
    wait_until("the customize menu closed", lambda: session.windows() == windows)
    steps.key("l", "No move yet")
    steps.key("t", "Player 1 to move, turn 1")
    steps.key("Up", "c2: empty")
    steps.key("Return", "c2: nothing to select")
    steps.row -= 1
    for kind, frm, to in SAMPLE_GAME:
        if kind == "move":
            steps.walk_to(game, cell_column(frm[0]), frm[1])
            chosen = game.piece(game.board[frm]).split(" ", 2)[2]
        else:
            steps.walk_to(game, *hand_column_row(game.player, *frm))
            chosen = game.piece(game.hands[game.player][4 * frm[0] + frm[1]]).split(" ", 2)[2]
        steps.key("Return", f"{chosen} selected, ")
        steps.walk_to(game, cell_column(to[0]), to[1])
        said = game.move(frm, to) if kind == "move" else game.drop(4 * frm[0] + frm[1], to)
        if game.over:
            # The result box says the move, then its text, once.
            steps.key("space", said)
            wait_said(session, orca_log, "Player 1 Win!!")
            if sum("Player 1 Win!!" in u for u in spoken(orca_log)) != 1:
                raise Failure("the result was said more than once")
        else:
            steps.key("space", game.status(said))
    over = "Game over: Player 1 wins, captures the Ring. Ctrl+N starts a new game"
    steps.key("Return", over, session.box_window("TESU"))
    steps.key("Left", over)
    steps.key("l", f"Last move: {said}")
    steps.key("ctrl+n", "New game. Player 1 to move")


def run_japanese(session, orca_log):
    """One move, from the first key that shows the cursor to the move's sentence."""
    steps = Steps(session, orca_log)
    steps.key("Left", "c1: Player 1 の Ring")
    steps.key("Left", "b1: Player 1 の Star")
    steps.key("Up", "b2: Player 1 の Triangle")
    steps.key("Return", "Triangle を選択、移動先 1 か所: b3")
    steps.key("Up", "b3: 空き、移動できます")
    steps.key("Return", "Player 1 の Triangle、b2 から b3。Player 2 の手番、2 手目")


def main():
    arguments = sys.argv[1:]
    japanese = arguments[:1] == ["--japanese"]
    if japanese:
        arguments = arguments[1:]
    if len(arguments) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    # As on a desktop: the accessibility bus is there, the program starts with no reader
    # listening, and Orca starts after it. What Orca says of TESU is waited for only once it
    # speaks.
    start_bus()
    session = Session(arguments[0], always_on=False)

    def steps(orca):
        orca.start()
        (run_japanese if japanese else run)(session, orca.log)

    return run_with_orca(session, steps, "Orca says a move in Japanese" if japanese
                         else "Orca says every step of a whole game")


if __name__ == "__main__":
    sys.exit(main())
