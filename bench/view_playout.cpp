// Plays on the view on Qt's offscreen platform, so that callgrind can count the instructions of
// the measured part alone:
// - game SEED: a real game from a fresh start, a seeded random game of board moves and drops
//   made with two presses each (hit test, rules, incremental drawing, release to the screen)
//   up to the move before its end; prints the moves made, by which the count is divided;
// - repaint COUNT: COUNT full repaints of the view, for a count less one with COUNT 1;
// - uncover COUNT: COUNT times, the view as a box over its middle leaves it: that area erased
//   and repainted and brought to the screen, a piece's frames showing;
// - resend COUNT: the floor of that, COUNT times the same area brought to the screen from the
//   view's pixels, as a window does that re-sends what it holds;
// - computer SEED: a game against the computer at level 1, player 1's seeded random plays made
//   with two presses each and each of the computer's replies waited for, until a play could
//   end the game; prints the computer's moves made. The computer's own work on the user-
//   interface thread is in the view's functions of its turn (its start, the answer, the two
//   presses), which callgrind counts apart from the search's thread.
// Usage: view_playout game|computer SEED | view_playout repaint|uncover|resend COUNT

#include "resources/install.h"
#include "rules_random_game.h"
#include "view/layout.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace tesu;

// The centre of the image square at the origin, where a player clicks.
QPoint Centre(CPoint origin) {
    return {origin.x + layout::kImageSize / 2, origin.y + layout::kImageSize / 2};
}

struct Click {
    QPoint from;
    QPoint to;
};

struct Game {
    std::vector<Click> clicks;
    Position last; // the position the clicks lead to
};

// The presses of a random game, up to the move that would end it (its result box would wait
// for a person).
Game RandomGame(unsigned long seed) {
    std::mt19937 random{static_cast<std::mt19937::result_type>(seed)};
    Game game;
    ResetPosition(game.last);
    bool ended = false;
    bench::PlayRandomGame(random, [&](const Position& position, const TurnState& state,
                                      const Play& play) {
        Position after = position;
        TurnState next = state;
        ended = ended || MakePlay(after, next, play).gameResult != GameResult::NoResult;
        if (ended)
            return;
        const CPoint from =
            play.slot == kBoardMove
                ? layout::CellOrigin(FileOf(play.from), RankOf(play.from))
                : layout::HandOrigin(state.m_player, ColOfSlot(play.slot), RowOfSlot(play.slot));
        game.clicks.push_back(
            {Centre(from), Centre(layout::CellOrigin(FileOf(play.to), RankOf(play.to)))});
        game.last = after;
    });
    return game;
}

void Press(QWidget* widget, QPoint p) {
    QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
}

// The measured parts: callgrind can collect inside these functions alone (--toggle-collect).
[[gnu::noinline]] void PlayGame(CTESUView& view, const std::vector<Click>& clicks) {
    QWidget* widget = view.GetSafeWidget();
    for (const Click& click : clicks) {
        Press(widget, click.from);
        Press(widget, click.to);
        QApplication::processEvents();
    }
}

// Whether the play could end the game, or give the other side a play that does.
bool MayEnd(const Position& position, const TurnState& state, const Play& play) {
    Position after = position;
    TurnState next = state;
    if (MakePlay(after, next, play).gameResult != GameResult::NoResult)
        return true;
    bool ends = false;
    ForEachPlay(after, next, [&](const Play& reply) {
        Position replied = after;
        TurnState then = next;
        ends = ends || MakePlay(replied, then, reply).gameResult != GameResult::NoResult;
    });
    return ends;
}

// Player 1's random plays against the computer; the number of the computer's replies.
int PlayAgainstTheComputer(CTESUView& view, const CTESUDoc& doc, unsigned long seed) {
    std::mt19937 random{static_cast<std::mt19937::result_type>(seed)};
    QWidget* widget = view.GetSafeWidget();
    int replies = 0;
    while (true) {
        std::vector<Play> plays;
        ForEachPlay(doc, view.GetTurnState(), [&](const Play& play) {
            if (!MayEnd(doc, view.GetTurnState(), play))
                plays.push_back(play);
        });
        if (plays.empty())
            return replies;
        const Play play =
            plays[std::uniform_int_distribution<std::size_t>{0, plays.size() - 1}(random)];
        const CPoint from = play.slot == kBoardMove
                                ? layout::CellOrigin(FileOf(play.from), RankOf(play.from))
                                : layout::HandOrigin(1, ColOfSlot(play.slot), RowOfSlot(play.slot));
        Press(widget, Centre(from));
        Press(widget, Centre(layout::CellOrigin(FileOf(play.to), RankOf(play.to))));
        while (view.ComputerBusy())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ++replies;
    }
}

[[gnu::noinline]] void PlayRepaints(CTESUView& view, long count) {
    for (long i = 0; i < count; ++i) {
        view.InvalidateRect(nullptr, TRUE);
        view.UpdateWindow();
        QApplication::processEvents();
    }
}

// Where a message box over the middle of the view leaves it.
constexpr CRect kUncovered{356, 173, 656, 323};

[[gnu::noinline]] void PlayUncovers(CTESUView& view, long count) {
    for (long i = 0; i < count; ++i) {
        view.InvalidateRect(&kUncovered, TRUE);
        QApplication::processEvents();
    }
}

[[gnu::noinline]] void PlayResends(CTESUView& view, long count) {
    const QRect area(kUncovered.left, kUncovered.top, kUncovered.Width(), kUncovered.Height());
    for (long i = 0; i < count; ++i) {
        view.GetSafeWidget()->update(area);
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "game" && mode != "computer" && mode != "repaint" && mode != "uncover" &&
        mode != "resend") {
        std::fprintf(stderr, "usage: view_playout game|computer SEED | view_playout "
                             "repaint|uncover|resend COUNT\n");
        return 2;
    }
    const long number = std::strtol(argv[2], nullptr, 10);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallResources();
    CTESUDoc doc;
    CTESUView view;
    view.SetDocument(&doc);
    view.Create(nullptr);
    QWidget* widget = view.GetSafeWidget();
    widget->resize(1012, 496);
    widget->show();
    QApplication::processEvents();
    if (mode == "game") {
        const Game played = RandomGame(static_cast<unsigned long>(number));
        PlayGame(view, played.clicks);
        if (doc.m_board != played.last.m_board || doc.m_hand1 != played.last.m_hand1 ||
            doc.m_hand2 != played.last.m_hand2) {
            std::fprintf(stderr, "view_playout: the view's game went astray\n");
            return 1;
        }
        std::printf("moves: %zu\n", played.clicks.size());
    } else if (mode == "computer") {
        view.SetComputerOpponent(2, 1);
        std::printf("computer moves: %d\n",
                    PlayAgainstTheComputer(view, doc, static_cast<unsigned long>(number)));
    } else if (mode == "repaint") {
        PlayRepaints(view, number);
    } else {
        // Player 1's Triangle on (1, 3) selected: its frame and its destination's show.
        Press(widget, Centre(layout::CellOrigin(1, 3)));
        QApplication::processEvents();
        if (mode == "uncover")
            PlayUncovers(view, number);
        else
            PlayResends(view, number);
    }
    return 0;
}
