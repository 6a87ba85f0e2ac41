// A seeded storm of clicks over whole games. After every click the rules' invariants hold, the
// document and the turn state are what the rules make of the clicks, and the screen shows the
// state: every place its piece's image or the panel colour, and frames only where something is
// selected. The heap in use stays flat from the hundredth game to the last.

#include "resources/resource.h"
#include "rules/legal.h"
#include "rules/turn.h"
#include "soak_screen.h"
#include "view_fixture.h"

#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesu::test {
namespace {

#ifdef TESU_SANITIZE_BUILD
// The sanitizers make every step many times slower; every kind of step still occurs often.
constexpr int kClicks = 20'000;
constexpr int kGames = 150;
constexpr int kStyleEvery = 30;
#else
constexpr int kClicks = 100'000;
constexpr int kGames = 1'000;
constexpr int kStyleEvery = 50;
#endif
constexpr std::uint32_t kSeed = 0x7E5A2024;
constexpr int kHeapBaselineGames = 100;
constexpr std::size_t kMostHeapGrowth = 256 * 1024;

// The kind each slot of player 1's hand holds; player 2 keeps in slot s what player 1 keeps in
// slot 11 - s.
constexpr std::array<int, kHandSlots> kHand1SlotKinds{
    Square, Square, Star, Star, Disk, Disk, Horse, Horse, Triangle, Triangle, Triangle, Triangle};

// Where presses land: inclusive bounds; columns are counted from the right, rows from the top.
struct HitRegion {
    int left, top, right, bottom;
    int columns, rows;
};
constexpr HitRegion kBoardHits{282, 4, 730, 452, 5, 5};
constexpr HitRegion kHand2Hits{4, 4, 272, 362, 3, 4};
constexpr HitRegion kHand1Hits{740, 94, 1008, 452, 3, 4};

enum class Area { Board, Hand1, Hand2, Elsewhere };
struct Target {
    Area area = Area::Elsewhere;
    int a = 0; // file or col
    int b = 0; // rank or row
};

bool Inside(const HitRegion& r, QPoint p) {
    return p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom;
}
Target Place(const HitRegion& r, Area area, QPoint p) {
    return {area, r.columns - 1 - (p.x() - r.left) / 90, (p.y() - r.top) / 90};
}
Target TargetOf(QPoint p) {
    if (Inside(kBoardHits, p))
        return Place(kBoardHits, Area::Board, p);
    if (Inside(kHand2Hits, p))
        return Place(kHand2Hits, Area::Hand2, p);
    if (Inside(kHand1Hits, p))
        return Place(kHand1Hits, Area::Hand1, p);
    return {};
}

// What of the view's state makes up the selection (the last clicked cell excepted).
struct Selection {
    std::int32_t piece, fromFile, fromRank, hand1, col1, row1, hand2, col2, row2;
    bool operator==(const Selection&) const = default;
};

// Closes every context menu as soon as it shows, by pressing a key on it.
class MenuCloser : public QObject {
public:
    MenuCloser() { qApp->installEventFilter(this); }
    ~MenuCloser() override { qApp->removeEventFilter(this); }
    Qt::Key key = Qt::Key_Escape;
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* menu = qobject_cast<QMenu*>(object)) {
                ++shown;
                const Qt::Key pressed = key;
                QMetaObject::invokeMethod(
                    menu, [menu, pressed] { QTest::keyClick(menu, pressed); },
                    Qt::QueuedConnection);
            }
        return false;
    }
};

// The bytes held on the heap, plus a constant. glibc keeps up to seven freed chunks of each
// small size in a per-thread cache that mallinfo2 counts as in use, and how full that cache
// is changes from one moment to the next; holding seven chunks of every such size while
// measuring empties it.
#ifndef TESU_SANITIZE_BUILD
std::size_t HeapInUse() {
    constexpr int kCachedSizes = 64;
    constexpr int kCachedPerSize = 7;
    std::array<void*, kCachedSizes * kCachedPerSize> held{};
    for (int size = 0; size < kCachedSizes; ++size)
        for (int n = 0; n < kCachedPerSize; ++n)
            held[size * kCachedPerSize + n] = std::malloc(24 + 16 * size);
    const struct mallinfo2 info = mallinfo2();
    for (void* block : held)
        std::free(block);
    return info.uordblks + info.hblkhd;
}
#endif

class SoakTest : public ViewTest {
protected:
    // How the aimed clicks play a game: for the Ring, quietly into the draw, or racing both
    // Rings to their far ranks.
    enum class Style { Bold, Shy, RingRace };
    enum class Step {
        Aimed,
        Anywhere,
        Edge,
        RightPress,
        ForcedRepaint,
        NewGameCommand,
        MenuClosed,
        MenuNewGame,
        IgnoredAfterEnd,
    };
    static constexpr int kSteps = static_cast<int>(Step::IgnoredAfterEnd) + 1;

    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_screen.SampleImages();
        if (HasFatalFailure())
            return;
        LearnTexts();
        ResetShadow();
    }

    // The turn counter for every turn and the side-to-move text for both sides, as a full
    // repaint shows them.
    void LearnTexts() {
        m_screen.LearnTexts([this](int turn, int player) -> QImage {
            m_view->SetTurnState({.m_player = player, .m_turn = turn});
            Repaint();
            return Surface();
        });
        m_view->SetTurnState({});
        Repaint();
    }

    void ResetShadow() {
        ResetPosition(m_shadow);
        ResetTurnState(m_shadowTurn);
        m_framesShown = false;
    }

    Selection CurrentSelection() const {
        const CTESUView& v = *m_view;
        return {v.GetSelection().m_pieceSelected, v.GetSelection().m_fromFile,
                v.GetSelection().m_fromRank,      v.GetSelection().m_handSelected1,
                v.GetSelection().m_handCol1,      v.GetSelection().m_handRow1,
                v.GetSelection().m_handSelected2, v.GetSelection().m_handCol2,
                v.GetSelection().m_handRow2};
    }

    void Send(QEvent::Type type, Qt::MouseButton button, QPoint p) {
        QMouseEvent event(type, QPointF(p), QPointF(Widget()->mapToGlobal(p)), button,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                           : Qt::MouseButtons(Qt::NoButton),
                          Qt::NoModifier);
        QApplication::sendEvent(Widget(), &event);
    }

    // A left click, with what the rules say it does worked out on the side beforehand.
    void LeftClick(QPoint p) {
        const CTESUView& v = *m_view;
        const Target target = TargetOf(p);
        std::optional<MoveOutcome> outcome;
        if (v.GetTurnState().m_gameOver == 0 && v.GetSelection().m_pieceSelected == 1 &&
            target.area == Area::Board) {
            const int cell = CellIndex(target.a, target.b);
            const int handPlayer = v.GetSelection().m_handSelected1 == 1   ? 1
                                   : v.GetSelection().m_handSelected2 == 1 ? 2
                                                                           : 0;
            if (handPlayer != 0 && m_shadow.m_board[cell] == 0) {
                const int slot =
                    handPlayer == 1
                        ? SlotIndex(v.GetSelection().m_handCol1, v.GetSelection().m_handRow1)
                        : SlotIndex(v.GetSelection().m_handCol2, v.GetSelection().m_handRow2);
                outcome = ExecuteDrop(m_shadow, m_shadowTurn, handPlayer, slot, target.a, target.b);
            } else if (handPlayer == 0 && v.GetLegalMarks()[cell] == 1 &&
                       cell !=
                           CellIndex(v.GetSelection().m_fromFile, v.GetSelection().m_fromRank)) {
                outcome = ExecuteMove(m_shadow, m_shadowTurn, v.GetSelection().m_fromFile,
                                      v.GetSelection().m_fromRank, target.a, target.b);
            }
        }
        // A press on an occupied slot of the mover's hand draws its frames afresh.
        const Area ownHand = v.GetTurnState().m_player == 1 ? Area::Hand1 : Area::Hand2;
        const Hand& hand = v.GetTurnState().m_player == 1 ? m_doc.m_hand1 : m_doc.m_hand2;
        const bool reselects = v.GetTurnState().m_gameOver == 0 && target.area == ownHand &&
                               hand[SlotIndex(target.a, target.b)] != 0;
        const Selection before = CurrentSelection();
        const std::size_t messages = Messages().size();
        const int arrivedBefore = v.GetTurnState().m_kingArrived1 + v.GetTurnState().m_kingArrived2;

        Send(QEvent::MouseButtonPress, Qt::LeftButton, p);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, p);
        ++m_clicks;

        if (reselects || CurrentSelection() != before)
            m_framesShown = true;
        const char* expected = nullptr;
        if (outcome)
            switch (outcome->gameResult) {
            case GameResult::Player1Wins:
                expected = "Player 1 Win!!";
                break;
            case GameResult::Player2Wins:
                expected = "Player 2 Win!!";
                break;
            case GameResult::DrawnGame:
                expected = "300 turn over, draw.";
                break;
            case GameResult::NoResult:
                break;
            }
        ASSERT_EQ(Messages().size(), messages + (expected != nullptr ? 1 : 0))
            << Where() << "the click at " << p.x() << "," << p.y();
        if (expected != nullptr) {
            ASSERT_EQ(Messages().back(), expected) << Where();
            m_catcher.texts.clear();
            CountResult(outcome->gameResult);
        }
        if (v.GetTurnState().m_kingArrived1 + v.GetTurnState().m_kingArrived2 > arrivedBefore)
            ++m_arrivals;
    }

    void RightPress(QPoint p) {
        Send(QEvent::MouseButtonPress, Qt::RightButton, p);
        ++m_clicks;
        ASSERT_EQ(m_view->GetSelection().m_pieceSelected, 0)
            << Where() << "a right press leaves a selection";
    }

    // A right click: the press cancels, the release opens the context menu, which is closed
    // with key. A release outside the view belongs to another window and opens none.
    void RightClick(QPoint p, Qt::Key key) {
        RightPress(p);
        m_menus.key = key;
        const int shown = m_menus.shown;
        Send(QEvent::MouseButtonRelease, Qt::RightButton, p);
        const bool inView = Widget()->rect().contains(p);
        ASSERT_EQ(m_menus.shown, shown + (inView ? 1 : 0))
            << Where() << (inView ? "one right click, one menu" : "a menu outside the view");
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << Where();
        if (inView && key == Qt::Key_N)
            AfterNewGame();
    }

    void AfterNewGame() {
        m_view->UpdateWindow();
        ResetShadow();
        const int game = m_results + 1;
        m_style = game % kStyleEvery == 0                 ? Style::Shy
                  : game % kStyleEvery == kStyleEvery / 2 ? Style::RingRace
                                                          : Style::Bold;
    }

    void CountResult(GameResult result) {
        ++m_results;
        ++m_resultCounts[static_cast<int>(result)];
    }

    // Taken once a game's end has been announced and the event loop has caught up. From one
    // game's end to the next the heap in use swings by up to about 300 KiB, without a trend,
    // so the peak of the first hundred games is the baseline for the peak of all later ones.
    void SampleHeap() {
#ifndef TESU_SANITIZE_BUILD
        std::size_t& peak = m_results <= kHeapBaselineGames ? m_heapPeakFirst : m_heapPeakLater;
        peak = std::max(peak, HeapInUse());
#endif
    }

    int Random(int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(m_random);
    }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    bool Chance(int percent) {
        return Random(100) < percent;
    }
    template <class T> T Pick(const std::vector<T>& from) {
        return from[Random(static_cast<int>(from.size()))];
    }

    // A point anywhere a press of this place would land.
    QPoint PointIn(const HitRegion& r, int a, int b) {
        const int left = r.left + 90 * (r.columns - 1 - a);
        const int top = r.top + 90 * b;
        return {Between(left, std::min(left + 89, r.right)),
                Between(top, std::min(top + 89, r.bottom))};
    }
    QPoint CellPoint(int cell) {
        return PointIn(kBoardHits, FileOf(cell), RankOf(cell));
    }
    QPoint SlotPoint(int player, int slot) {
        return PointIn(player == 1 ? kHand1Hits : kHand2Hits, ColOfSlot(slot), RowOfSlot(slot));
    }

    // A press on an exact edge of a region or of one of its places, or one pixel beside it.
    QPoint EdgePoint() {
        const HitRegion& r = Pick(std::vector<HitRegion>{kBoardHits, kHand1Hits, kHand2Hits});
        auto edge = [&](int low, int high, int places) {
            const int k = Random(places + 1);
            const int bound = k == places ? high : low + 90 * k;
            return bound + Between(-1, k == 0 || k == places ? 1 : 0);
        };
        const int x = edge(r.left, r.right, r.columns);
        const int y = edge(r.top, r.bottom, r.rows);
        switch (Random(3)) {
        case 0:
            return {x, Between(r.top - 2, r.bottom + 2)};
        case 1:
            return {Between(r.left - 2, r.right + 2), y};
        default:
            return {x, y};
        }
    }

    // Also a little outside the view, where a release under a mouse grab may land.
    QPoint AnyPoint() {
        return {Between(-20, 1031), Between(-20, 515)};
    }

    // The destinations of the piece on a cell, sorted: quiet moves, captures of pieces other
    // than the Ring, and the moves that end the game (taking the Ring, or the own Ring arriving
    // on its far rank).
    struct Destinations {
        std::vector<int> quiet, captures, decisive;
        bool Any() const { return !quiet.empty() || !captures.empty() || !decisive.empty(); }
    };
    Destinations DestinationsOf(int from) const {
        const Board& board = m_doc.m_board;
        const int player = m_view->GetTurnState().m_player;
        Marks marks{};
        ComputeLegalDestinations(board, player, FileOf(from), RankOf(from), marks);
        Destinations d;
        for (int cell = 0; cell < kCells; ++cell) {
            if (marks[cell] != 1)
                continue;
            const bool ringArrives = board[from] == MakeCode(Ring, player) &&
                                     RankOf(cell) == (player == 1 ? 0 : kRanks - 1);
            if (KindOf(board[cell]) == Ring || ringArrives)
                d.decisive.push_back(cell);
            else if (board[cell] != 0)
                d.captures.push_back(cell);
            else
                d.quiet.push_back(cell);
        }
        return d;
    }

    // In a race both Rings head for their far ranks: the Ring is selected, then moved as far
    // ahead as it can go. None when the Ring cannot advance.
    std::optional<QPoint> RingRacePoint() {
        const CTESUView& v = *m_view;
        const int player = v.GetTurnState().m_player;
        const auto ring =
            std::find(m_doc.m_board.begin(), m_doc.m_board.end(), MakeCode(Ring, player));
        if (ring == m_doc.m_board.end())
            return std::nullopt;
        const int from = static_cast<int>(ring - m_doc.m_board.begin());
        Marks marks{};
        ComputeLegalDestinations(m_doc.m_board, player, FileOf(from), RankOf(from), marks);
        std::vector<int> furthest;
        int most = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const int ahead =
                player == 1 ? RankOf(from) - RankOf(cell) : RankOf(cell) - RankOf(from);
            if (marks[cell] != 1 || ahead < most || ahead <= 0)
                continue;
            if (ahead > most)
                furthest.clear();
            most = ahead;
            furthest.push_back(cell);
        }
        if (furthest.empty())
            return std::nullopt;
        const bool ringSelected =
            v.GetSelection().m_pieceSelected == 1 && v.GetSelection().m_handSelected1 == 0 &&
            v.GetSelection().m_handSelected2 == 0 &&
            CellIndex(v.GetSelection().m_fromFile, v.GetSelection().m_fromRank) == from;
        return CellPoint(ringSelected ? Pick(furthest) : from);
    }

    // A click that moves the game on: an own piece or hand slot when nothing is selected, a
    // destination when something is. Most games go for the Ring; a shy one makes quiet moves
    // for as long as it can, so that it runs into the draw.
    QPoint AimedPoint() {
        const CTESUView& v = *m_view;
        const Board& board = m_doc.m_board;
        const int player = v.GetTurnState().m_player;
        if (v.GetTurnState().m_gameOver == 1)
            return CellPoint(Random(kCells));
        std::vector<int> empty, movable, quietlyMovable, filledSlots;
        for (int cell = 0; cell < kCells; ++cell)
            if (board[cell] == 0)
                empty.push_back(cell);
            else if (IsOwnPiece(board[cell], player)) {
                const Destinations d = DestinationsOf(cell);
                if (d.Any())
                    movable.push_back(cell);
                if (!d.quiet.empty())
                    quietlyMovable.push_back(cell);
            }
        if (v.GetSelection().m_handSelected1 == 1 || v.GetSelection().m_handSelected2 == 1)
            return CellPoint(Pick(empty));
        const Hand& hand = player == 1 ? m_doc.m_hand1 : m_doc.m_hand2;
        for (int slot = 0; slot < kHandSlots; ++slot)
            if (hand[slot] != 0)
                filledSlots.push_back(slot);

        if (m_style == Style::RingRace)
            if (const std::optional<QPoint> p = RingRacePoint())
                return *p;
        if (v.GetSelection().m_pieceSelected == 1) {
            const Destinations d =
                DestinationsOf(CellIndex(v.GetSelection().m_fromFile, v.GetSelection().m_fromRank));
            if (m_style == Style::Shy) {
                if (!d.quiet.empty())
                    return CellPoint(Pick(d.quiet));
                if (!quietlyMovable.empty())
                    return CellPoint(Pick(quietlyMovable));
                if (!filledSlots.empty())
                    return SlotPoint(player, Pick(filledSlots));
                if (!d.captures.empty())
                    return CellPoint(Pick(d.captures));
                if (!d.decisive.empty())
                    return CellPoint(Pick(d.decisive));
            } else {
                if (!d.decisive.empty() && Chance(90))
                    return CellPoint(Pick(d.decisive));
                if (!d.captures.empty() && Chance(60))
                    return CellPoint(Pick(d.captures));
                if (d.Any() && Chance(90)) {
                    std::vector<int> all = d.quiet;
                    all.insert(all.end(), d.captures.begin(), d.captures.end());
                    all.insert(all.end(), d.decisive.begin(), d.decisive.end());
                    return CellPoint(Pick(all));
                }
            }
        }
        if (!filledSlots.empty() && (movable.empty() || Chance(m_style == Style::Shy ? 10 : 25)))
            return SlotPoint(player, Pick(filledSlots));
        if (m_style == Style::Shy && !quietlyMovable.empty())
            return CellPoint(Pick(quietlyMovable));
        if (!movable.empty())
            return CellPoint(Pick(movable));
        return AnyPoint();
    }

    // The rules' invariants, the controller's selection invariants, and the state against
    // what the rules made of the same clicks.
    void CheckState() {
        const CTESUView& v = *m_view;
        std::array<int, 8> kinds{};
        std::array<int, 2> rings{};
        for (PieceCode code : m_doc.m_board) {
            if (code == 0)
                continue;
            ASSERT_TRUE(IsPieceCode(code)) << Where() << "board code " << int(code);
            ++kinds[KindOf(code)];
            if (KindOf(code) == Ring)
                ++rings[OwnerOf(code) - 1];
        }
        for (int slot = 0; slot < kHandSlots; ++slot)
            for (int player : {1, 2}) {
                const PieceCode code = (player == 1 ? m_doc.m_hand1 : m_doc.m_hand2)[slot];
                const int kind = kHand1SlotKinds[player == 1 ? slot : kHandSlots - 1 - slot];
                ASSERT_TRUE(code == 0 || code == MakeCode(kind, player))
                    << Where() << "hand " << player << " slot " << slot << " holds " << int(code);
                if (code != 0)
                    ++kinds[kind];
            }
        ASSERT_TRUE(rings[0] <= 1 && rings[1] <= 1) << Where();
        const bool ringTaken = rings[0] + rings[1] == 1;
        ASSERT_TRUE(rings[0] + rings[1] == 2 || (ringTaken && v.GetTurnState().m_gameOver == 1))
            << Where();
        for (int kind : {Square, Star, Disk, Horse})
            ASSERT_EQ(kinds[kind], 2) << Where() << "pieces of kind " << kind;
        ASSERT_EQ(kinds[Triangle] + kinds[CircledTriangle], 4) << Where();

        ASSERT_TRUE(v.GetTurnState().m_player == 1 || v.GetTurnState().m_player == 2) << Where();
        ASSERT_TRUE(v.GetTurnState().m_turn >= 1 && v.GetTurnState().m_turn <= kDrawTurn)
            << Where();
        ASSERT_TRUE(v.GetTurnState().m_gameOver == 0 || v.GetTurnState().m_gameOver == 1)
            << Where();
        ASSERT_TRUE(v.GetTurnState().m_turn < kDrawTurn || v.GetTurnState().m_gameOver == 1)
            << Where();
        ASSERT_LE(v.GetTurnState().m_kingArrived1 + v.GetTurnState().m_kingArrived2, 1) << Where();
        ASSERT_TRUE(v.GetTurnState().m_kingArrived1 >= 0 && v.GetTurnState().m_kingArrived2 >= 0)
            << Where();
        ASSERT_EQ(m_doc.m_board, m_shadow.m_board) << Where();
        ASSERT_EQ(m_doc.m_hand1, m_shadow.m_hand1) << Where();
        ASSERT_EQ(m_doc.m_hand2, m_shadow.m_hand2) << Where();
        ASSERT_EQ(v.GetTurnState().m_player, m_shadowTurn.m_player) << Where();
        ASSERT_EQ(v.GetTurnState().m_turn, m_shadowTurn.m_turn) << Where();
        ASSERT_EQ(v.GetTurnState().m_kingArrived1, m_shadowTurn.m_kingArrived1) << Where();
        ASSERT_EQ(v.GetTurnState().m_kingArrived2, m_shadowTurn.m_kingArrived2) << Where();
        ASSERT_EQ(v.GetTurnState().m_gameOver, m_shadowTurn.m_gameOver) << Where();

        ASSERT_TRUE(v.GetSelection().m_pieceSelected == 0 || v.GetSelection().m_pieceSelected == 1)
            << Where();
        ASSERT_TRUE(v.GetSelection().m_handSelected1 == 0 || v.GetSelection().m_handSelected1 == 1)
            << Where();
        ASSERT_TRUE(v.GetSelection().m_handSelected2 == 0 || v.GetSelection().m_handSelected2 == 1)
            << Where();
        ASSERT_LE(v.GetSelection().m_handSelected1 + v.GetSelection().m_handSelected2, 1)
            << Where();
        ASSERT_TRUE(v.GetSelection().m_handSelected1 == 0 ||
                    (v.GetSelection().m_pieceSelected == 1 && v.GetTurnState().m_player == 1))
            << Where();
        ASSERT_TRUE(v.GetSelection().m_handSelected2 == 0 ||
                    (v.GetSelection().m_pieceSelected == 1 && v.GetTurnState().m_player == 2))
            << Where();
        ASSERT_TRUE(v.GetTurnState().m_gameOver == 0 || v.GetSelection().m_pieceSelected == 0)
            << Where();
        Marks expected{};
        if (v.GetSelection().m_handSelected1 == 1 || v.GetSelection().m_handSelected2 == 1) {
            const int col = v.GetSelection().m_handSelected1 == 1 ? v.GetSelection().m_handCol1
                                                                  : v.GetSelection().m_handCol2;
            const int row = v.GetSelection().m_handSelected1 == 1 ? v.GetSelection().m_handRow1
                                                                  : v.GetSelection().m_handRow2;
            ASSERT_TRUE(col >= 0 && col < kHandCols && row >= 0 && row < kHandRows) << Where();
            const Hand& hand =
                v.GetSelection().m_handSelected1 == 1 ? m_doc.m_hand1 : m_doc.m_hand2;
            ASSERT_NE(hand[SlotIndex(col, row)], 0) << Where() << "an empty slot is selected";
            ComputeDropTargets(m_doc.m_board, expected);
        } else if (v.GetSelection().m_pieceSelected == 1) {
            ASSERT_TRUE(IsOnBoard(v.GetSelection().m_fromFile, v.GetSelection().m_fromRank))
                << Where();
            ASSERT_TRUE(IsOwnPiece(
                m_doc.m_board[CellIndex(v.GetSelection().m_fromFile, v.GetSelection().m_fromRank)],
                v.GetTurnState().m_player))
                << Where() << "the selected cell holds no piece of the mover";
            ComputeLegalDestinations(m_doc.m_board, v.GetTurnState().m_player,
                                     v.GetSelection().m_fromFile, v.GetSelection().m_fromRank,
                                     expected);
        }
        ASSERT_EQ(v.GetLegalMarks(), expected) << Where() << "marks";
    }

    std::string Where() const {
        char text[96];
        std::snprintf(text, sizeof text, "seed %#x, step %d, game %d: ", kSeed, m_step,
                      m_results + 1);
        return text;
    }

    std::mt19937 m_random{kSeed};
    MenuCloser m_menus;
    Position m_shadow;
    TurnState m_shadowTurn;
    bool m_framesShown = false; // the selection's frames were drawn since the last full repaint
    Style m_style = Style::Bold;
    int m_step = 0;
    int m_clicks = 0;
    int m_results = 0;
    int m_arrivals = 0;
    std::array<int, 4> m_resultCounts{};
    std::array<int, kSteps> m_stepCounts{};
    std::size_t m_heapPeakFirst = 0;
    std::size_t m_heapPeakLater = 0;

    ScreenModel m_screen;
};

TEST_F(SoakTest, AStormOfClicksOverWholeGamesKeepsRulesScreenAndHeapInStep) {
    const auto start = std::chrono::steady_clock::now();
    m_screen.Shows(Surface(), m_doc, *m_view, m_framesShown, Where());
    while (!HasFailure() && (m_clicks < kClicks || m_results < kGames)) {
        ++m_step;
        const int resultsBefore = m_results;
        Step step;
        const int roll = Random(1000);
        if (m_view->GetTurnState().m_gameOver == 1)
            step = Chance(70) ? (Chance(80) ? Step::NewGameCommand : Step::MenuNewGame)
                              : Step::IgnoredAfterEnd;
        else if (m_style == Style::Shy)
            step = roll < 970 ? Step::Aimed : roll < 980 ? Step::Anywhere : Step::ForcedRepaint;
        else if (roll < 520)
            step = Step::Aimed;
        else if (roll < 700)
            step = Step::Anywhere;
        else if (roll < 870)
            step = Step::Edge;
        else if (roll < 950)
            step = Step::RightPress;
        else if (roll < 990)
            step = Step::ForcedRepaint;
        else if (roll < 993)
            step = Step::NewGameCommand;
        else if (roll < 997)
            step = Step::MenuClosed;
        else
            step = Step::MenuNewGame;
        ++m_stepCounts[static_cast<int>(step)];

        switch (step) {
        case Step::Aimed:
            LeftClick(AimedPoint());
            break;
        case Step::Anywhere:
            LeftClick(AnyPoint());
            break;
        case Step::Edge:
            LeftClick(EdgePoint());
            break;
        case Step::IgnoredAfterEnd:
            LeftClick(Chance(50) ? AimedPoint() : AnyPoint());
            break;
        case Step::RightPress:
            RightPress(Chance(50) ? AnyPoint() : AimedPoint());
            break;
        case Step::ForcedRepaint:
            Repaint();
            m_framesShown = false;
            break;
        case Step::NewGameCommand:
            ASSERT_TRUE(m_view->OnCommand(ID_FILE_NEW));
            AfterNewGame();
            break;
        case Step::MenuClosed:
            RightClick(AnyPoint(), Qt::Key_Escape);
            break;
        case Step::MenuNewGame:
            RightClick(AnyPoint(), Qt::Key_N);
            break;
        }
        if (HasFailure())
            break;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_results != resultsBefore)
            SampleHeap();
        CheckState();
        if (HasFailure())
            break;
        m_screen.Shows(Surface(), m_doc, *m_view, m_framesShown, Where());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("soak: %d clicks, %d steps, %d games (player 1 %d, player 2 %d, drawn %d), %d Ring "
                "arrivals, %d menus, %.1f s\n",
                m_clicks, m_step, m_results, m_resultCounts[int(GameResult::Player1Wins)],
                m_resultCounts[int(GameResult::Player2Wins)],
                m_resultCounts[int(GameResult::DrawnGame)], m_arrivals, m_menus.shown, seconds);
    ASSERT_FALSE(HasFailure());
    EXPECT_GE(m_clicks, kClicks);
    EXPECT_GE(m_results, kGames);
    for (int step = 0; step < kSteps; ++step)
        EXPECT_GT(m_stepCounts[step], 0) << "step kind " << step << " never came up";
    EXPECT_GT(m_resultCounts[int(GameResult::Player1Wins)], 0);
    EXPECT_GT(m_resultCounts[int(GameResult::Player2Wins)], 0);
    EXPECT_GT(m_resultCounts[int(GameResult::DrawnGame)], 0);
    EXPECT_GT(m_arrivals, 0);

#ifdef TESU_SANITIZE_BUILD
    // AddressSanitizer serves every allocation from its own heap, with freed blocks held back
    // in quarantine; mallinfo2 sees none of it, so the heap is measured in the normal build.
#else
    std::printf("soak: heap in use at most %zu bytes up to game %d, %zu bytes after it\n",
                m_heapPeakFirst, kHeapBaselineGames, m_heapPeakLater);
    EXPECT_LE(m_heapPeakLater, m_heapPeakFirst + kMostHeapGrowth)
        << "the heap grows after game " << kHeapBaselineGames;
#endif
}

} // namespace
} // namespace tesu::test
