#!/usr/bin/env python3
"""A whole game played with the keys alone, read through the accessibility bus as a screen
reader reads it: every place's name in the a1 to e5 notation after every step, the focus on the
keyboard cursor's place, the selected state of a selection, what the status line says after
each selection and move, the result box, the end and New Game, the About box read in full, and
the bars' wordless parts named. Run inside private_session.py; the real program runs on its own Xvfb.

Usage: keyboard_game_test.py TESU_BINARY
Every wait has a deadline; the first that passes ends the test with a failure."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

# Generous: the machines that run the suite are shared and often loaded.
STEP_SECONDS = 30

KINDS = {1: "Ring", 2: "Square", 3: "Star", 4: "Disk", 5: "Triangle", 6: "Circled Triangle",
         7: "Horse"}
# Player 1's hand slots of each kind in fill order; player 2's are 11 - s.
HAND_SLOTS = {2: [0, 1], 3: [2, 3], 4: [4, 5], 7: [6, 7], 5: [8, 9, 10, 11]}


class Failure(Exception):
    pass


def wait_until(what, ready, seconds=STEP_SECONDS):
    """Polls ready() until it gives something true; fails the test at the deadline."""
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        try:
            last = ready()
        except Exception as error:  # an object that went away while it was read
            last = error
            ready_value = None
        else:
            ready_value = last
        if ready_value:
            return ready_value
        time.sleep(0.05)
    raise Failure(f"{what} did not happen within {seconds} s (last: {last!r})")


class Game:
    """What the view should show: the position, the side to move and the turn."""

    def __init__(self):
        self.board = {}
        for file, rank, code in [(0, 0, 72), (1, 0, 32), (2, 0, 12), (3, 0, 22), (4, 0, 42),
                                 (1, 1, 52), (3, 1, 52), (1, 3, 51), (3, 3, 51), (0, 4, 41),
                                 (1, 4, 21), (2, 4, 11), (3, 4, 31), (4, 4, 71)]:
            self.board[(file, rank)] = code
        self.hands = {1: [0] * 12, 2: [0] * 12}
        self.player = 1
        self.turn = 1
        self.over = False

    @staticmethod
    def piece(code):
        return f"Player {code % 10} {KINDS[code // 10]}" if code else "empty"

    @staticmethod
    def cell_name(file, rank):
        """The square from player 1's side: file a at the screen's left, rank 1 at the bottom."""
        return f"{'abcde'[4 - file]}{5 - rank}"

    @staticmethod
    def slot_name(player, slot):
        """Slots counted from 1 in reading order; slot is the rules' 4 * col + row, col 0 at
        the panel's right."""
        col, row = divmod(slot, 4)
        return f"Player {player} hand, slot {3 * row + (2 - col) + 1}"

    def names(self):
        """The 49 places' names in the view's order: the board, player 1's hand, player 2's,
        each from left to right and top to bottom."""
        names = []
        for rank in range(5):
            for file in range(4, -1, -1):
                code = self.board.get((file, rank), 0)
                names.append(f"{self.cell_name(file, rank)}: {self.piece(code)}")
        for player in (1, 2):
            for row in range(4):
                for col in range(2, -1, -1):
                    slot = 4 * col + row
                    names.append(f"{self.slot_name(player, slot)}: "
                                 f"{self.piece(self.hands[player][slot])}")
        return names

    def status(self, happened=None):
        # The move that ends the game is said by the result box, whose text says the result.
        if self.over:
            return happened
        turn = f"Player {self.player} to move, turn {self.turn}"
        return f"{happened}. {turn}" if happened else turn

    def move(self, frm, to):
        mover = self.board.pop(frm)
        captured = self.board.get(to, 0)
        said = f"{self.piece(mover)} {self.cell_name(*frm)} to {self.cell_name(*to)}"
        placed = mover
        far = 0 if self.player == 1 else 4
        if mover // 10 == 5 and to[1] == far:
            placed = 60 + self.player
        self.board[to] = placed
        if captured:
            said += f", captures {self.piece(captured)}"
            kind = captured // 10
            if kind != 1:
                kind = 5 if kind == 6 else kind
                hand = self.hands[self.player]
                slots = [s if self.player == 1 else 11 - s for s in HAND_SLOTS[kind]]
                free = next(s for s in slots if hand[s] == 0)
                hand[free] = 10 * kind + self.player
        if placed != mover:
            said += f", promoted to {KINDS[placed // 10]}"
        if captured // 10 == 1:
            self.player = 3 - self.player
            self.over = True
            return said
        self.player = 3 - self.player
        self.turn += 1
        return said

    def drop(self, slot, to):
        hand = self.hands[self.player]
        code = hand[slot]
        hand[slot] = 0
        self.board[to] = code
        said = f"{self.piece(code)} from the hand to {self.cell_name(*to)}"
        self.player = 3 - self.player
        self.turn += 1
        return said


def board_index(file, rank):
    return 5 * rank + (4 - file)


def slot_index(player, col, row):
    return 25 + (0 if player == 1 else 12) + 3 * row + (2 - col)


class Session:
    """Xvfb and the program, with xdotool for its keys and the keyboard focus."""

    def __init__(self, tesu, window_manager=False, extra_env=None, always_on=True,
                 screen="1280x800x24", arguments=()):
        """With window_manager, openbox keeps the windows and their focus, as a desktop does;
        with always_on, Qt serves the accessibility bus whether or not a reader has said it
        listens; arguments go to the program."""
        read, write = os.pipe()
        # Without -noreset the server starts afresh whenever its last client goes, as each
        # xdotool call does before the program has connected.
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      screen, "-nolisten", "tcp", "-noreset"],
                                     pass_fds=[write])
        os.close(write)
        # The server writes the number and its newline apart; closing the pipe between the two
        # would end it.
        number = b""

        def whole_number():
            nonlocal number
            number += os.read(read, 16)
            return number.endswith(b"\n")

        wait_until("Xvfb's display number", whole_number)
        self.display = ":" + number.decode().strip()
        os.close(read)
        self.config = tempfile.TemporaryDirectory()
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=self.config.name, **(extra_env or {}))
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        if always_on:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env = env
        os.environ["DISPLAY"] = self.display
        self.openbox = None
        if window_manager:
            self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                            stdout=subprocess.DEVNULL)
            wait_until("openbox to manage the screen", lambda: "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                text=True, timeout=STEP_SECONDS).stdout)
        self.tesu = subprocess.Popen([tesu, *arguments], env=env)
        self.window = wait_until("the TESU window", lambda: self.xdotool(
            "search", "--onlyvisible", "--name", "^TESU$", check=False).split())[0]

    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                              text=True, timeout=STEP_SECONDS)
        if check and done.returncode != 0:
            raise Failure(f"xdotool {' '.join(arguments)}: {done.stderr}")
        return done.stdout

    def box_window(self, title):
        """The window of a box with that title other than the game's own."""
        return wait_until(f"the window {title!r}", lambda: [
            w for w in self.xdotool("search", "--onlyvisible", "--name", f"^{title}$",
                                    check=False).split() if w != self.window])[0]

    def windows(self):
        """The program's windows on the screen: the frame, and a popup while one shows."""
        return self.xdotool("search", "--onlyvisible", "--pid", str(self.tesu.pid),
                            check=False).split()

    def key(self, name, window=None):
        # Without a window manager nothing keeps the keyboard focus on the window; it is given
        # before each key, as a window manager would keep it. With one, the key goes where the
        # window manager and the program have put the focus.
        if self.openbox is None:
            self.xdotool("windowfocus", "--sync", window or self.window)
        self.xdotool("key", "--clearmodifiers", name)

    def close(self):
        for process in (self.tesu, self.openbox, self.xvfb):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(timeout=STEP_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()
        self.config.cleanup()


def find_application():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "TESU":
            return application
    return None


def find(root, matches, depth=8):
    """The first object under root, root included, that matches."""
    if matches(root):
        return root
    if depth == 0:
        return None
    for child in root:
        if child is not None:
            found = find(child, matches, depth - 1)
            if found is not None:
                return found
    return None


# The board's name in English and in Japanese, the language of the C locale: tests that read no
# words of the board find it in either.
BOARD_NAMES = ("TESU board", "TESU の盤")


class Reader:
    """The view's accessible object and its children as a screen reader reads them."""

    def __init__(self, application):
        self.application = application
        self.view = wait_until("the view's accessible object with its places", lambda: find(
            application, lambda o: o.name in BOARD_NAMES and o.childCount == 50))

    def names(self):
        return [self.view.getChildAtIndex(i).name for i in range(49)]

    def status(self):
        return self.view.getChildAtIndex(49)

    def said(self):
        """The notification the status line showed last, which a screen reader says."""
        status = self.status()
        status.clear_cache()
        if status.childCount != 1:
            return None
        said = status.getChildAtIndex(0)
        return said.name if said.getRoleName() == "notification" else None

    # The states are asked of the program each time, not taken from the client library's
    # cache, which the order of the focus events can leave behind.
    def state(self, index):
        child = self.view.getChildAtIndex(index)
        child.clear_cache()
        return child.getState()

    def focused(self, index):
        return self.state(index).contains(pyatspi.STATE_FOCUSED)

    def selected(self, index):
        return self.state(index).contains(pyatspi.STATE_SELECTED)

    def expect_names(self, expected, what):
        wait_until(f"the places' names {what}", lambda: self.names() == expected or
                   [(i, n, e) for i, (n, e) in enumerate(zip(self.names(), expected))
                    if n != e][:3] and False)


class Cursor:
    """The keyboard cursor in the grid of screen columns: player 2's hand 0 to 2, the board's
    files 4 to 0 as 3 to 7, player 1's hand 8 to 10; rows are the board's ranks, player 2's
    hand in ranks 0 to 3, player 1's in 1 to 4."""

    def __init__(self, session, reader):
        self.session = session
        self.reader = reader
        self.column, self.row = 7 - 2, 4  # player 1's Ring

    def index(self):
        if self.column < 3:
            return slot_index(2, 2 - self.column, self.row)
        if self.column > 7:
            return slot_index(1, 10 - self.column, self.row - 1)
        return board_index(7 - self.column, self.row)

    def step(self, key, columns, rows):
        self.column += columns
        self.row += rows
        self.session.key(key)
        at = self.index()
        wait_until(f"the focus on place {at} after {key}", lambda: self.reader.focused(at))

    def walk_to(self, column, row):
        while self.column < 3 or self.column > 7:
            self.step("Right" if self.column < 3 else "Left", 1 if self.column < 3 else -1, 0)
        while self.row != row:
            self.step("Down" if self.row < row else "Up", 0, 1 if self.row < row else -1)
        while self.column != column:
            self.step("Right" if self.column < column else "Left",
                      1 if self.column < column else -1, 0)


def cell_column(file):
    return 7 - file


def hand_column_row(player, col, row):
    return (2 - col, row) if player == 2 else (10 - col, row + 1)


# The sample game: a capture into each hand, a drop, a promotion, and the win.
SAMPLE_GAME = [("move", (1, 3), (1, 2)), ("move", (0, 0), (1, 2)), ("move", (3, 3), (3, 2)),
               ("drop", (0, 3), (2, 2)), ("move", (3, 2), (3, 1)), ("move", (1, 2), (0, 0)),
               ("move", (3, 1), (3, 0)), ("move", (1, 1), (1, 2)), ("move", (3, 0), (2, 0))]


def play(session):
    application = wait_until("TESU on the accessibility bus", find_application)
    reader = Reader(application)
    game = Game()
    reader.expect_names(game.names(), "at the start")
    wait_until("the side to move and the turn", lambda: reader.status().name == game.status())

    # The bars' wordless parts have names: the lock keys' panes and the customize button.
    for key in ("CAP", "NUM", "SCRL"):
        wait_until(f"the status bar's {key} pane named", lambda: find(
            application, lambda o: o.name in (f"{key} on", f"{key} off")))
    wait_until("the tool bar's customize button named", lambda: find(
        application, lambda o: o.getRoleName() == "push button" and o.name == "Customize..."))

    session.xdotool("windowfocus", "--sync", session.window)
    wait_until("the TESU window active", lambda: reader.view.parent.getState().contains(
        pyatspi.STATE_ACTIVE))
    cursor = Cursor(session, reader)
    session.key("Up")  # the first key shows the cursor on player 1's Ring
    wait_until("the focus on player 1's Ring", lambda: reader.focused(board_index(2, 4)))

    presses = 0
    for kind, frm, to in SAMPLE_GAME:
        key = "Return" if presses % 2 == 0 else "space"
        presses += 1
        if kind == "move":
            origin = board_index(*frm)
            cursor.walk_to(cell_column(frm[0]), frm[1])
        else:
            origin = slot_index(game.player, *frm)
            cursor.walk_to(*hand_column_row(game.player, *frm))
        session.key(key)
        wait_until(f"place {origin} selected", lambda: reader.selected(origin))
        target = board_index(*to)
        wait_until(f"place {target} named a legal destination",
                   lambda: reader.names()[target].endswith(", legal destination"))
        chosen = KINDS[(game.board[frm] if kind == "move" else
                        game.hands[game.player][4 * frm[0] + frm[1]]) // 10]
        wait_until("the status line to say what was selected",
                   lambda: (reader.said() or "").startswith(f"{chosen} selected, "))
        plain = [n.removesuffix(", legal destination").removesuffix(", selected")
                 for n in reader.names()]
        if plain != game.names():
            raise Failure(f"a selection changed the places' names: {plain} against "
                          f"{game.names()}")

        cursor.walk_to(cell_column(to[0]), to[1])
        session.key(key)
        if kind == "move":
            said = game.move(frm, to)
        else:
            said = game.drop(4 * frm[0] + frm[1], to)
        reader.expect_names(game.names(), f"after {said}")
        status = game.status(said)
        wait_until(f"the status line to say {status!r}", lambda: reader.status().name == status)
        # After the last move the result box says the move and the result itself.
        if not game.over:
            wait_until(f"the status line to be said after {said}",
                       lambda: reader.said() == status)
        if reader.selected(origin):
            raise Failure(f"place {origin} still selected after the move")

    # The result box is read in full, once: its name says the move, its text the result.
    box = wait_until("the result box", lambda: find(
        application, lambda o: o.getRoleName() == "alert" and o.name == said and
        find(o, lambda label: label.name == "Player 1 Win!!") is not None))
    if box.description:
        raise Failure(f"the result box also says {box.description!r}")
    session.key("Return", session.box_window("TESU"))
    wait_until("the result box to close", lambda: find(
        application, lambda o: o.name == "Player 1 Win!!" and o.getRoleName() != "frame") is None)
    reader.expect_names(game.names(), "after the result box")
    over = "Game over: Player 1 wins, captures the Ring. Ctrl+N starts a new game"
    wait_until("the status line to say the game is over", lambda: reader.status().name == over)
    # And so does every key until New Game.
    session.key("Left")
    wait_until("the status line to say the game is over after a key",
               lambda: reader.said() == over)
    del box

    # New Game, and the view has the focus again: an arrow shows the cursor on the Ring.
    session.key("ctrl+n")
    reader.expect_names(Game().names(), "after New Game")
    wait_until("the status line to say the new game",
               lambda: reader.said() == "New game. Player 1 to move")

    # The About box says its version text; Return closes it, and the view has the focus again:
    # an arrow shows the cursor on the Ring.
    session.key("alt+h")
    session.key("a")
    wait_until("the About box with its version text", lambda: find(
        application, lambda o: o.description.startswith("TESU, Version ")))
    session.key("Return", session.box_window("About TESU"))
    wait_until("the About box to close", lambda: find(
        application, lambda o: o.description.startswith("TESU, Version ")) is None)
    session.key("Left")
    wait_until("the focus back on player 1's Ring", lambda: reader.focused(board_index(2, 4)))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    session = Session(sys.argv[1])
    try:
        play(session)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print("passed: 49 places read after every step of a keyboard game")
    return 0


if __name__ == "__main__":
    sys.exit(main())
