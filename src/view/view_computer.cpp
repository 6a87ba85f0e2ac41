// The computer opponent's turn, made through the mouse dialogue's own presses; the takeback;
// the hint.

#include "platform/resource/resource.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "rules/notation.h"
#include "view/computer_opponent.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/spoken_words.h"
#include "view/tesu_view.h"

#include <algorithm>

namespace tesu {

using namespace layout;

namespace {

// The computer's first press comes no sooner than this after its turn began, and its second
// this long after the first, so that a person sees the selection and the reply takes at least
// the sum of the two.
constexpr int kFirstPressMs = 200;
constexpr int kSelectionShownMs = 400;

// The place pressed first for a play: the piece's cell, or the slot of the mover's hand.
Place OriginPlace(const Play& play, int player) {
    // MakeDrop stores 0 in play.from for a drop, which is also a valid cell index, so the slot has
    // to be tested before from is used.
    if (play.slot == kBoardMove)
        return {Region::Board, FileOf(play.from), RankOf(play.from)};
    return {player == 1 ? Region::Hand1 : Region::Hand2, ColOfSlot(play.slot),
            RowOfSlot(play.slot)};
}

Place DestinationPlace(const Play& play) {
    return {Region::Board, FileOf(play.to), RankOf(play.to)};
}

} // namespace

// std::unique_ptr needs the complete type to delete what it holds, and ComputerOpponent is
// complete here through its header.
CTESUView::~CTESUView() = default;

// Player 0 means that no side is played by the computer. Any other value starts the search at once
// if that side is already to move.
void CTESUView::SetComputerOpponent(int player, int level) {
    m_computerPlayer = player;
    m_computerLevel = level;
    if (player != 0) {
        Computer();
        StartComputerTurn();
    }
}

// The opponent is made on first use, by a computer side or by a hint, so the methods that can run
// earlier test m_computer for null.
ComputerOpponent& CTESUView::Computer() {
    if (m_computer == nullptr)
        m_computer = std::make_unique<ComputerOpponent>(m_computerLevel);
    return *m_computer;
}

// HintSearch is left out on purpose of this test: a press during a hint search must get through,
// and Press then ends the search by ClearHint.
bool CTESUView::ComputerBusy() const {
    return m_computer != nullptr && (m_computer->step == ComputerOpponent::Step::Thinking ||
                                     m_computer->step == ComputerOpponent::Step::Showing);
}

bool CTESUView::EngineMade() const {
    return m_computer != nullptr && m_computer->search.EngineMade();
}

// The computer's first press is made while the step is Showing. Without the pressing flag, Press
// would refuse it along with the person's.
bool CTESUView::ComputerHoldsTheBoard() const {
    return ComputerBusy() && !m_computer->pressing;
}

// Must run before the play is executed, since the takeback restores the position and turn state
// recorded here.
void CTESUView::BeforePlay(const Play& play) {
    m_history.Record(*GetDocument(), m_turnState, play);
}

void CTESUView::AfterPlay() {
    StartComputerTurn();
}

void CTESUView::ShowMessage(std::string text) {
    if (m_messageSink)
        m_messageSink(text);
}

void CTESUView::StartComputerTurn() {
    const CTESUDoc* doc = GetDocument();
    // A computer player of 0 matches neither side, so this also ends the call in a game between
    // two people. The busy test keeps a second search from starting over a running one.
    if (m_computerPlayer != m_turnState.m_player || m_turnState.m_gameOver == 1 || doc == nullptr ||
        ComputerBusy())
        return;
    ComputerOpponent& computer = Computer();
    computer.step = ComputerOpponent::Step::Thinking;
    computer.started = std::chrono::steady_clock::now();
    ShowMessage(LoadStringResource(IDS_COMPUTER_THINKING));
    computer.search.Start(*doc, m_turnState, [this](const engine::SearchResult& result) {
        OnComputerAnswer(result.hasMove, result.best);
    });
}

void CTESUView::OnComputerAnswer(bool hasMove, const Play& play) {
    ComputerOpponent& computer = *m_computer;
    if (!hasMove) {
        computer.step = ComputerOpponent::Step::Idle;
        ShowMessage({});
        return;
    }
    computer.play = play;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - computer.started);
    // The time spent searching counts towards the wait: an answer after 50 ms waits 150 more, and
    // one after 900 ms gives -700, raised to 0.
    const int delay = std::max(0, kFirstPressMs - static_cast<int>(waited.count()));
    computer.timer.Start(delay, [this] {
        ComputerOpponent& c = *m_computer;
        // The step stays Showing between the two presses, so that the person cannot change the
        // selection before the destination is pressed.
        c.step = ComputerOpponent::Step::Showing;
        ComputerPress(OriginPlace(c.play, m_turnState.m_player));
        c.timer.Start(kSelectionShownMs, [this] {
            // Idle is set before the press because the press runs the whole play, up to AfterPlay.
            // StartComputerTurn would return there if the computer still counted as busy, even
            // when a new game gave it the first turn.
            m_computer->step = ComputerOpponent::Step::Idle;
            ShowMessage({});
            ComputerPress(DestinationPlace(m_computer->play));
        });
    });
}

void CTESUView::ComputerPress(const Place& place) {
    m_computer->pressing = true;
    Press(place);
    // The press may have ended the game in a result box, and New Game may have come meanwhile.
    m_computer->pressing = false;
}

// Either the search or one of the two timed presses can be pending, so both are stopped. A
// selection already shown is left for the caller to clear.
void CTESUView::StopComputer() {
    if (m_computer == nullptr)
        return;
    m_computer->search.Stop();
    m_computer->timer.Stop();
    if (m_computer->step != ComputerOpponent::Step::Idle)
        ShowMessage({});
    m_computer->step = ComputerOpponent::Step::Idle;
}

// Against the computer the game goes back to the last turn of the person playing it: the
// computer's reply goes with the player's play.
void CTESUView::OnTakeBack() {
    CTESUDoc* doc = GetDocument();
    // With the computer as player 2 and plays by 1, 2, 1, 2, target goes from 3 to 2 and two plays
    // are undone. While the computer is still thinking about its reply, the last play is the
    // person's and goes alone. If the computer's opening play is the only one, target reaches -1
    // and nothing is taken back.
    int target = m_history.Size() - 1;
    while (m_computerPlayer != 0 && target >= 0 &&
           m_history.At(target).stateBefore.m_player == m_computerPlayer)
        --target;
    if (doc == nullptr || target < 0)
        return;
    // Stopped only once the takeback is certain, so that a refused one leaves the computer
    // thinking, and before the position changes, so that no pending press lands on the restored
    // board.
    StopComputer();
    ClearHint();
    std::string taken;
    if (Heard()) {
        // The newest play comes first in the list, and each is worded from the position it was
        // made in.
        for (int i = m_history.Size() - 1; i >= target; --i) {
            const HistoryEntry& entry = m_history.At(i);
            const std::string words =
                PlayWords(entry.before, entry.stateBefore.m_player, entry.play, false);
            taken = taken.empty() ? words : FormatString(IDS_ACC_TAKEN_LIST, {taken, words});
        }
    }
    // This refers into the history, so the position and state are copied out before TruncateTo.
    const HistoryEntry& entry = m_history.At(target);
    // Only the Position part of the document is assigned; its other members keep their values.
    static_cast<Position&>(*doc) = entry.before;
    m_turnState = entry.stateBefore;
    m_history.TruncateTo(target);
    // Marks and selection are reset without unframing anything, because the whole window is
    // repainted below.
    m_legal.fill(0);
    m_selection = {};
    if (Heard()) {
        m_lastMoveText = FormatString(IDS_ACC_TOOK_BACK, {taken});
        Say(FormatString(IDS_ACC_STATUS, {m_lastMoveText, ToMoveText()}));
    }
    AccessiblePlacesChanged();
    InvalidateRect(nullptr, TRUE);
}

// Refused while the computer is busy, as hints and the computer's turn share one search object.
void CTESUView::OnHint() {
    if (m_turnState.m_gameOver == 1 || GetDocument() == nullptr || ComputerBusy())
        return;
    CancelSelection();
    AccessiblePlacesChanged();
    ComputerOpponent& computer = Computer();
    computer.step = ComputerOpponent::Step::HintSearch;
    ShowMessage(LoadStringResource(IDS_COMPUTER_THINKING));
    computer.search.Start(*GetDocument(), m_turnState, [this](const engine::SearchResult& result) {
        ShowHint(result.hasMove, result.best);
    });
}

void CTESUView::ShowHint(bool hasMove, const Play& play) {
    ComputerOpponent& computer = *m_computer;
    computer.step = ComputerOpponent::Step::Idle;
    ShowMessage({});
    if (!hasMove)
        return;
    // The play and its player are kept so that ClearHint can find the same two frames again.
    computer.hint = play;
    computer.hintPlayer = m_turnState.m_player;
    computer.hintShown = true;
    FramePlace(OriginOfPlace(OriginPlace(play, computer.hintPlayer)), kSelectionFrameColor);
    FramePlace(OriginOfPlace(DestinationPlace(play)), kDestinationFrameColor);
    if (Heard())
        Say(FormatString(IDS_ACC_HINT,
                         {PlayWords(*GetDocument(), computer.hintPlayer, play, true)}));
}

// Returns whether there was a hint to end, searched for or shown; the H key relies on this to
// switch the hint off instead of asking again.
bool CTESUView::ClearHint() {
    if (m_computer == nullptr)
        return false;
    ComputerOpponent& computer = *m_computer;
    if (computer.step == ComputerOpponent::Step::HintSearch) {
        computer.search.Stop();
        computer.step = ComputerOpponent::Step::Idle;
        ShowMessage({});
        return true;
    }
    if (!computer.hintShown)
        return false;
    computer.hintShown = false;
    // Painting the panel colour over the same outlines removes them. This has to come before new
    // frames are drawn there, or it would wipe those out.
    FramePlace(OriginOfPlace(OriginPlace(computer.hint, computer.hintPlayer)), kPanelColor);
    FramePlace(OriginOfPlace(DestinationPlace(computer.hint)), kPanelColor);
    return true;
}

// The position must be the one before the play, since the piece is looked up in its origin cell or
// hand slot. A drop names its kind whatever the kind flag says.
std::string CTESUView::PlayWords(const Position& before, int player, const Play& play,
                                 bool kind) const {
    const std::string to(NameOfCell(play.to).View());
    if (play.slot != kBoardMove)
        return FormatString(IDS_ACC_PLAY_DROP,
                            {SpokenWords::Get().Kind(KindOf(tesu::HandOf(
                                 before, player)[static_cast<std::size_t>(play.slot)])),
                             to});
    const std::string squares =
        FormatString(IDS_ACC_PLAY_SQUARES, {std::string(NameOfCell(play.from).View()), to});
    if (!kind)
        return squares;
    return FormatString(IDS_ACC_PLAY_KIND,
                        {SpokenWords::Get().Kind(KindOf(before.m_board[play.from])), squares});
}

// Only text made during one of the computer's own presses is worded as the computer's move.
std::string CTESUView::SaidBy(std::string text) const {
    if (m_computer == nullptr || !m_computer->pressing)
        return text;
    return FormatString(IDS_ACC_COMPUTER_MOVE, {text});
}

} // namespace tesu
