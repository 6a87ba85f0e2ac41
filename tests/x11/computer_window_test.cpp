// Playing the computer in the real program with real X input: whole games against level 1 by
// clicks and by keys, each reply found legal and drawn exactly; New Game and Game End while
// it thinks; the takeback's pixels; a hint shown and cleared.

#include "rules/plays.h"
#include "support/view_places.h"
#include "window_manager.h"
#include "x11_session.h"

#include <QElapsedTimer>
#include <QRect>
#include <gtest/gtest.h>
#include <optional>

namespace tesu::test {
namespace {

constexpr QSize kViewSize(1012, 496);
constexpr QRect kSideToMove(454, 456, 276, 40);

int Value(PieceCode code) {
    constexpr int kValues[] = {0, 1000, 9, 7, 5, 2, 5, 4};
    return code == 0 ? 0 : kValues[KindOf(code)];
}

bool Wins(GameResult result, int player) {
    return result == (player == 1 ? GameResult::Player1Wins : GameResult::Player2Wins);
}

int RingCell(const Position& position, int player) {
    for (int cell = 0; cell < kCells; ++cell)
        if (position.m_board[cell] == MakeCode(Ring, player))
            return cell;
    return 0;
}

// The player's side of the games, kept short: a win when there is one, never a play after
// which the computer wins at once, else the own Ring marching on to the far rank, where its
// arrival wins, and the most valuable capture.
Play ChoosePlay(const Position& position, const TurnState& state) {
    const int me = state.m_player;
    const int farRank = me == 1 ? 0 : kRanks - 1;
    int best = -1000000;
    Play choice{};
    ForEachPlay(position, state, [&](const Play& play) {
        Position after = position;
        TurnState next = state;
        const MoveOutcome outcome = MakePlay(after, next, play);
        int score =
            10 * Value(outcome.capturedCode) - 20 * std::abs(RankOf(RingCell(after, me)) - farRank);
        ForEachPlay(after, next, [&](const Play& reply) {
            Position replied = after;
            TurnState then = next;
            if (Wins(MakePlay(replied, then, reply).gameResult, 3 - me))
                score = -100000;
        });
        if (Wins(outcome.gameResult, me))
            score = 1000000;
        if (score > best) {
            best = score;
            choice = play;
        }
    });
    return choice;
}

// The first play that neither moves the Ring nor lets the computer win at once.
Play QuietPlay(const Position& position, const TurnState& state) {
    std::optional<Play> choice;
    ForEachPlay(position, state, [&](const Play& play) {
        if (choice || (play.slot == kBoardMove && KindOf(position.m_board[play.from]) == Ring))
            return;
        Position after = position;
        TurnState next = state;
        MakePlay(after, next, play);
        bool loses = false;
        ForEachPlay(after, next, [&](const Play& reply) {
            Position replied = after;
            TurnState then = next;
            loses = loses || Wins(MakePlay(replied, then, reply).gameResult, 3 - state.m_player);
        });
        if (!loses)
            choice = play;
    });
    return choice.value_or(ChoosePlay(position, state));
}

// The screen's column and row of a place, for the arrows: player 2's hand in columns 0 to 2,
// the board's files 4 to 0 in 3 to 7, player 1's hand in 8 to 10; rows are the board's ranks.
QPoint GridOf(const Play& play, bool origin, int player) {
    if (!origin || play.slot == kBoardMove) {
        const int cell = origin ? play.from : play.to;
        return {7 - FileOf(cell), RankOf(cell)};
    }
    const int col = ColOfSlot(play.slot), row = RowOfSlot(play.slot);
    return player == 2 ? QPoint(2 - col, row) : QPoint(10 - col, row + 1);
}

QPoint OriginOf(const Play& play, bool origin, int player) {
    if (!origin || play.slot == kBoardMove) {
        const int cell = origin ? play.from : play.to;
        return CellOrigin(FileOf(cell), RankOf(cell));
    }
    return HandOrigin(player, ColOfSlot(play.slot), RowOfSlot(play.slot));
}

class ComputerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_windowManager.Running()) << "openbox did not start";
        ResetPosition(m_position);
    }
    bool Start(const QStringList& arguments) {
        m_turnClock.start(); // a computer that moves first begins its turn at the start
        if (!m_x.StartProgram(arguments))
            return false;
        m_origin = m_x.FindViewOrigin();
        m_sidePlayer1 = View().copy(kSideToMove);
        return true;
    }
    QImage View() { return m_x.Screenshot().copy(QRect(m_origin, kViewSize)); }

    // Every place shows what the position holds, framed by nothing; the place under the
    // keyboard cursor, if any, only around its image.
    static bool Shows(const QImage& view, const Position& position, QPoint cursor = {-100, 0}) {
        auto matches = [&](QPoint origin, PieceCode code) {
            const QImage image = code != 0 ? PieceImage(code) : QImage();
            for (int y = -4; y < 84; ++y)
                for (int x = -4; x < 84; ++x) {
                    const bool inImage = x >= 0 && x < 80 && y >= 0 && y < 80;
                    if (inImage && origin == cursor)
                        continue;
                    const QRgb seen = view.pixel(origin + QPoint(x, y)) | 0xFF000000u;
                    const QRgb want =
                        inImage && code != 0 ? image.pixel(x, y) | 0xFF000000u : kPanel;
                    if (seen != want)
                        return false;
                }
            return true;
        };
        for (int cell = 0; cell < kCells; ++cell)
            if (!matches(CellOrigin(FileOf(cell), RankOf(cell)), position.m_board[cell]))
                return false;
        for (int slot = 0; slot < kHandSlots; ++slot) {
            const int col = ColOfSlot(slot), row = RowOfSlot(slot);
            if (!matches(HandOrigin(1, col, row), position.m_hand1[slot]) ||
                !matches(HandOrigin(2, col, row), position.m_hand2[slot]))
                return false;
        }
        return true;
    }
    static bool AnySelectionFrame(const QImage& view) {
        for (int cell = 0; cell < kCells; ++cell)
            if ((view.pixel(CellOrigin(FileOf(cell), RankOf(cell)) - QPoint(2, 2)) | 0xFF000000u) ==
                kSelection)
                return true;
        for (int slot = 0; slot < kHandSlots; ++slot)
            for (int player : {1, 2})
                if ((view.pixel(HandOrigin(player, ColOfSlot(slot), RowOfSlot(slot)) -
                                QPoint(2, 2)) |
                     0xFF000000u) == kSelection)
                    return true;
        return false;
    }

    // Waits for the computer's reply: the screen showing the position after one of its legal
    // plays, or the result box that such a play opens, which Return closes. Makes the play
    // on the test's own position.
    bool AwaitReply() {
        struct Candidate {
            Position position;
            TurnState state;
        };
        std::vector<Candidate> candidates;
        ForEachPlay(m_position, m_state, [&](const Play& play) {
            Candidate c{m_position, m_state};
            MakePlay(c.position, c.state, play);
            candidates.push_back(c);
        });
        std::optional<Candidate> made;
        bool boxShown = false;
        auto find = [&](const QImage& shot) {
            const QImage view = shot.copy(QRect(m_origin, kViewSize));
            m_selectionSeen = m_selectionSeen || AnySelectionFrame(view);
            for (const Candidate& c : candidates)
                if (Shows(view, c.position, m_cursor)) {
                    made = c;
                    return true;
                }
            boxShown = m_x.Windows(kTesuTitle).size() > 1;
            return boxShown;
        };
        if (!m_x.WaitForScreen(find, "the computer's reply, legal and drawn exactly"))
            return false;
        if (boxShown) {
            if (!m_x.WaitForFocusedBox() || !m_x.XDoTool({"key", "Return"}) ||
                !m_x.WaitForWindows(1) || !m_x.WaitForScreen(find, "the computer's deciding reply"))
                return false;
            EXPECT_NE(made->state.m_gameOver, 0) << "a box for a play that decides nothing";
        }
        EXPECT_GE(m_turnClock.elapsed(), 300) << "the reply came sooner than a person can follow";
        m_position = made->position;
        m_state = made->state;
        const QImage& side = m_state.m_player == 1 ? m_sidePlayer1 : m_sidePlayer2;
        if (m_state.m_gameOver == 0 && !side.isNull()) {
            EXPECT_EQ(View().copy(kSideToMove), side) << "the side to move is not shown";
        }
        return true;
    }

    // Plays a whole game, the person's plays made by clicks or by keys, and says who won.
    void PlayAWholeGame(int computer, bool keys) {
        int plays = 0;
        if (keys) {
            m_at = {7 - FileOf(RingCell(m_position, 3 - computer)),
                    RankOf(RingCell(m_position, 3 - computer))};
        }
        while (m_state.m_gameOver == 0) {
            ASSERT_LT(++plays, 300) << "the game did not end";
            if (m_state.m_player == computer) {
                ASSERT_TRUE(AwaitReply());
                continue;
            }
            const Play play = ChoosePlay(m_position, m_state);
            const int player = m_state.m_player;
            // The computer's turn begins with the press that completes this play: timed from
            // before it is sent, however long the screen then takes to show it.
            if (keys) {
                ASSERT_TRUE(
                    PressWithKeys(GridOf(play, true, player), OriginOf(play, true, player)));
                m_turnClock.start();
                ASSERT_TRUE(
                    PressWithKeys(GridOf(play, false, player), OriginOf(play, false, player)));
            } else {
                ASSERT_TRUE(Click(OriginOf(play, true, player)));
                m_turnClock.start();
                ASSERT_TRUE(Click(OriginOf(play, false, player)));
            }
            const MoveOutcome outcome = MakePlay(m_position, m_state, play);
            if (m_sidePlayer2.isNull() && player == 1)
                m_sidePlayer2 = View().copy(kSideToMove);
            if (outcome.gameResult != GameResult::NoResult) {
                ASSERT_TRUE(m_x.WaitForFocusedBox()) << "no result box";
                ASSERT_TRUE(m_x.XDoTool({"key", "Return"}));
                ASSERT_TRUE(m_x.WaitForWindows(1));
            }
        }
        EXPECT_TRUE(m_selectionSeen) << "the computer's selection never showed";
        RecordProperty("turns", m_state.m_turn);
        // The box gone, the view repaints what it covered.
        EXPECT_TRUE(m_x.WaitForScreen(
            [&](const QImage& shot) {
                return Shows(shot.copy(QRect(m_origin, kViewSize)), m_position, m_cursor);
            },
            "the final position"));
    }

    // A click on the place's image; never where the pointer already stands, where xdotool's
    // synchronous move would wait for a motion that never comes.
    bool Click(QPoint origin) {
        QPoint at = Centre(origin);
        if (at == m_lastClick)
            at += QPoint(10, 10);
        m_lastClick = at;
        return m_x.ClickView(at);
    }

    // Walks the keyboard cursor to the place, into the board's columns first, then along the
    // column and the row, and presses Return there.
    bool PressWithKeys(QPoint to, QPoint origin) {
        QStringList keys{"key"};
        if (!m_cursorShown)
            keys << "Down"; // the first key only shows the cursor, on the Ring
        m_cursorShown = true;
        QPoint at = m_at;
        while (at.x() < 3 || at.x() > 7) {
            keys << (at.x() < 3 ? "Right" : "Left");
            at.rx() += at.x() < 3 ? 1 : -1;
        }
        while (at.y() != to.y()) {
            keys << (at.y() < to.y() ? "Down" : "Up");
            at.ry() += at.y() < to.y() ? 1 : -1;
        }
        while (at.x() != to.x()) {
            keys << (at.x() < to.x() ? "Right" : "Left");
            at.rx() += at.x() < to.x() ? 1 : -1;
        }
        m_at = to;
        m_cursor = origin;
        if (keys.size() > 1 && (!m_x.XDoTool(keys) || !m_x.WaitForStillScreen()))
            return false;
        return m_x.Key("Return");
    }

    X11Session m_x;
    WindowManager m_windowManager{m_x.DisplayName()};
    QPoint m_origin;
    Position m_position;
    TurnState m_state;
    QImage m_sidePlayer1, m_sidePlayer2;
    bool m_selectionSeen = false;
    bool m_cursorShown = false;
    // Started no later than the computer's turn begins, so its reply's pace has a lower bound.
    QElapsedTimer m_turnClock;
    QPoint m_at;
    QPoint m_cursor{-100, 0};
    QPoint m_lastClick;
};

TEST_F(ComputerWindowTest, AWholeGameAgainstLevelOneWithClicks) {
    ASSERT_TRUE(Start({"--computer", "2", "--level", "1"}));
    PlayAWholeGame(2, false);
}

TEST_F(ComputerWindowTest, AWholeGameAgainstLevelOneWithKeysTheComputerFirst) {
    ASSERT_TRUE(Start({"--computer", "1", "--level", "1"}));
    m_sidePlayer2 = QImage(); // learnt after the computer's first move
    ASSERT_TRUE(AwaitReply());
    m_sidePlayer2 = View().copy(kSideToMove);
    PlayAWholeGame(1, true);
}

// Level 8 thinks for a second: New Game shows the new game at once and no late reply comes;
// Game End and closing the window end the program at once.
TEST_F(ComputerWindowTest, NewGameAndGameEndWhileTheComputerThinks) {
    ASSERT_TRUE(Start({"--computer", "2"}));
    const QImage start = View();
    const QPoint from = m_origin + Centre(CellOrigin(1, 3));
    const QPoint to = m_origin + Centre(CellOrigin(1, 2));
    const QStringList move{
        "mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "click", "1",
        "mousemove", "--sync", QString::number(to.x()),   QString::number(to.y()),   "click", "1"};
    auto shows = [&](bool initial) {
        return [&, initial](const QImage& shot) {
            return (shot.copy(QRect(m_origin, kViewSize)) == start) == initial;
        };
    };
    ASSERT_TRUE(m_x.XDoTool(QStringList(move) << "key"
                                              << "ctrl+n"));
    ASSERT_TRUE(m_x.WaitForScreen(shows(true), "the new game"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        ASSERT_EQ(View(), start) << "the stopped search still moved";

    ASSERT_TRUE(m_x.XDoTool(move));
    ASSERT_TRUE(m_x.WaitForScreen(shows(false), "the player's move"));
    ASSERT_TRUE(m_x.XDoTool({"click", "3"})); // the context menu, while the computer thinks
    ASSERT_TRUE(m_x.WaitForWindows(1));
    ASSERT_TRUE(m_x.XDoTool({"key", "x"})); // Game End
    EXPECT_EQ(m_x.WaitForExit(2000), 0);

    // Closing the window while it thinks ends the program as soon.
    ASSERT_TRUE(m_x.StartProgram({"--computer", "2"}));
    ASSERT_TRUE(m_x.XDoTool(move));
    ASSERT_TRUE(m_x.WaitForScreen(shows(false), "the player's move"));
    ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
    EXPECT_EQ(m_x.WaitForExit(2000), 0);
}

// A takeback against the computer shows what the position showed when play reached it, and
// a hint frames a piece and a destination until a key.
TEST_F(ComputerWindowTest, TakebackAndHintInTheWindow) {
    ASSERT_TRUE(Start({"--computer", "2", "--level", "1"}));
    const QImage start = View();
    for (int round = 0; round < 2; ++round) {
        const Play play = QuietPlay(m_position, m_state);
        ASSERT_TRUE(Click(OriginOf(play, true, 1)));
        ASSERT_TRUE(Click(OriginOf(play, false, 1)));
        MakePlay(m_position, m_state, play);
        if (m_sidePlayer2.isNull())
            m_sidePlayer2 = View().copy(kSideToMove);
        ASSERT_TRUE(AwaitReply());
    }
    const QImage third = View();
    const Play play = QuietPlay(m_position, m_state);
    ASSERT_TRUE(Click(OriginOf(play, true, 1)));
    ASSERT_TRUE(Click(OriginOf(play, false, 1)));
    ASSERT_TRUE(m_x.Key("BackSpace")); // while the computer thinks, or after its reply
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) { return shot.copy(QRect(m_origin, kViewSize)) == third; },
        "the position before the player's move"));
    ASSERT_TRUE(m_x.Key("BackSpace"));
    ASSERT_TRUE(m_x.Key("BackSpace"));
    EXPECT_EQ(View(), start);
    ASSERT_TRUE(m_x.WaitForStillScreen());
    EXPECT_EQ(View(), start) << "the computer moved after the takeback";

    ASSERT_TRUE(m_x.Key("h"));
    ASSERT_TRUE(m_x.WaitForScreen(
        [&](const QImage& shot) {
            const QImage view = shot.copy(QRect(m_origin, kViewSize));
            int destinations = 0;
            for (int cell = 0; cell < kCells; ++cell)
                destinations += (view.pixel(CellOrigin(FileOf(cell), RankOf(cell)) - QPoint(2, 2)) |
                                 0xFF000000u) == kDestination;
            return AnySelectionFrame(view) && destinations == 1;
        },
        "the hint's two frames"));
    ASSERT_TRUE(m_x.Key("Escape"));
    EXPECT_EQ(View(), start);
}

} // namespace
} // namespace tesu::test
