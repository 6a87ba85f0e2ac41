// The mouse dialogue: selections, board moves, drops, cancel and the context menu.

#include "platform/resource/resource.h"
#include "platform/window/menu.h"
#include "resources/resource.h"
#include "rules/turn.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/tesu_view.h"

namespace tesu {

using namespace layout;

void CTESUView::OnLButtonDown(UINT, CPoint point) {
    Press(HitTest(point));
}

// A press that completes a move or drop has it said by AnnounceMove, and one that ended the
// game has the end said once the result box has closed.
void CTESUView::Press(const Place& place) {
    // Mouse, keyboard and computer presses all pass here. The hint goes first, so even a press
    // that is then refused ends it.
    ClearHint();
    if (m_turnState.m_gameOver == 1 || GetDocument() == nullptr || ComputerHoldsTheBoard())
        return;
    switch (place.region) {
    case Region::Board:
        OnBoardPress(place.a, place.b);
        break;
    case Region::Hand1:
        OnHandPress(1, place.a, place.b);
        break;
    case Region::Hand2:
        OnHandPress(2, place.a, place.b);
        break;
    case Region::Elsewhere:
        CancelSelection();
        break;
    }
    // The game was not over on entry, so if it is now, this press ended it.
    if (m_turnState.m_gameOver == 1)
        AnnounceGameOver();
}

void CTESUView::OnBoardPress(int file, int rank) {
    const PieceCode code = GetDocument()->m_board[CellIndex(file, rank)];
    const bool own = IsOwnPiece(code, m_turnState.m_player);
    ViewSelection& s = m_selection;

    // With nothing selected, only a piece of the side to move reacts; other cells are ignored.
    if (s.m_pieceSelected == 0) {
        if (own) {
            SelectCell(file, rank);
            s.m_pieceSelected = 1;
        }
        return;
    }
    s.m_toFile = file;
    s.m_toRank = rank;

    // A selected hand piece is dropped on an empty cell. On an occupied one its selection ends,
    // and an own piece there becomes the selection instead.
    if (const int player = SelectedHandPlayer(); player != 0) {
        const HandSelection hand = HandSelectionOf(player);
        if (code == 0) {
            MakeDrop(player, hand.col, hand.row, file, rank);
            return;
        }
        UnframeHandSlot(player);
        ClearLegalMarks();
        hand.selected = 0;
        // SelectCell does not touch m_pieceSelected, which is still 1 from the hand selection, so
        // only the other branch has to change it.
        if (own)
            SelectCell(file, rank);
        else
            s.m_pieceSelected = 0;
        return;
    }

    // Pressing the selected piece again keeps it selected.
    if (file == s.m_fromFile && rank == s.m_fromRank)
        return;
    // The marks were set when the piece was selected. A cell that is neither marked nor holds an
    // own piece leaves the selection as it was.
    if (m_legal[CellIndex(file, rank)] == 1) {
        MakeMove(file, rank);
        return;
    }
    if (own) {
        // The old frame is found from m_fromFile and m_fromRank, so it must go before SelectCell
        // overwrites them.
        UnframeSelectedCell();
        ClearLegalMarks();
        SelectCell(file, rank);
    }
}

// Callers clear any earlier frame and marks first, and set m_pieceSelected themselves.
void CTESUView::SelectCell(int file, int rank) {
    m_selection.m_fromFile = file;
    m_selection.m_fromRank = rank;
    FrameSelectedCell(file, rank);
    MarkLegalDestinations();
}

void CTESUView::OnHandPress(int player, int col, int row) {
    if (player != m_turnState.m_player)
        return;
    // A press on the mover's own hand drops the earlier selection even if the slot turns out to be
    // empty; a press on the other hand changes nothing.
    CancelSelection();
    if (HandOf(*GetDocument(), player)[SlotIndex(col, row)] == 0)
        return;
    // The members of HandSelection refer to the view's own fields, so assigning through this const
    // object changes the selection itself.
    const HandSelection hand = HandSelectionOf(player);
    hand.col = col;
    hand.row = row;
    FrameHandSlot(player, col, row);
    MarkDropTargets();
    hand.selected = 1;
    m_selection.m_pieceSelected = 1;
}

void CTESUView::CancelSelection() {
    if (m_selection.m_pieceSelected == 0)
        return;
    // The unframing reads the selected slot or cell, so it is done while the selection is still
    // recorded.
    if (const int player = SelectedHandPlayer(); player != 0) {
        UnframeHandSlot(player);
        ClearLegalMarks();
        HandSelectionOf(player).selected = 0;
    } else {
        UnframeSelectedCell();
        ClearLegalMarks();
    }
    m_selection.m_pieceSelected = 0;
}

// While the computer holds the board the selection is its own. Cancelling it would leave the
// second press with no piece to move. The result tells the caller whether cancelling was allowed.
bool CTESUView::CancelByPlayer() {
    if (ComputerHoldsTheBoard())
        return false;
    CancelSelection();
    return true;
}

// The move is drawn on one window context, the cleared marks included, so that one request
// brings it to the screen; it is released before a result is announced so that the finished
// position is on the screen behind the message.
void CTESUView::MakeMove(int toFile, int toRank) {
    const int fromFile = m_selection.m_fromFile;
    const int fromRank = m_selection.m_fromRank;
    // Read before ExecuteMove changes the board, as AnnounceMove needs the piece that moved.
    const PieceCode mover = GetDocument()->m_board[CellIndex(fromFile, fromRank)];
    // The sum is compared again after the move: if it was 0 and is now 1, this move brought a king
    // to its goal, and AnnounceMove is told so.
    const int arrivals = m_turnState.m_kingArrived1 + m_turnState.m_kingArrived2;
    const Play play{kBoardMove, static_cast<std::int8_t>(CellIndex(fromFile, fromRank)),
                    static_cast<std::int8_t>(CellIndex(toFile, toRank))};
    BeforePlay(play);
    const MoveOutcome outcome =
        ExecuteMove(*GetDocument(), m_turnState, fromFile, fromRank, toFile, toRank);
    {
        CClientDC dc(this);
        DrawSideToMove(&dc);
        // Only the one hand slot that the move changed is drawn, and none when handPlayer is 0.
        if (outcome.handPlayer != 0)
            DrawHandPiece(&dc, outcome.handPlayer, ColOfSlot(outcome.handSlot),
                          RowOfSlot(outcome.handSlot));
        EraseCell(&dc, fromFile, fromRank);
        DrawCellPiece(&dc, toFile, toRank);
        ClearLegalMarks(dc);
        // A winning move leaves the counter as last drawn; a drawn or continuing game shows the
        // new number.
        const bool won = outcome.gameResult == GameResult::Player1Wins ||
                         outcome.gameResult == GameResult::Player2Wins;
        if (!won)
            DrawTurnCounter(&dc);
    }
    // Cleared before the result box opens, because messages can still reach the view while the box
    // is up.
    m_selection.m_pieceSelected = 0;
    AnnounceMove(mover, play, outcome,
                 m_turnState.m_kingArrived1 + m_turnState.m_kingArrived2 > arrivals);
    ShowResult(outcome.gameResult);
    // Comes after the box has closed and reads the turn state afresh, so a game begun meanwhile is
    // the one it looks at.
    AfterPlay();
}

void CTESUView::MakeDrop(int player, int col, int row, int toFile, int toRank) {
    const PieceCode dropped = HandOf(*GetDocument(), player)[SlotIndex(col, row)];
    // The slot index marks this as a drop, where a board move has kBoardMove; the 0 for the origin
    // is not used.
    const Play play{static_cast<std::int8_t>(SlotIndex(col, row)), 0,
                    static_cast<std::int8_t>(CellIndex(toFile, toRank))};
    BeforePlay(play);
    const MoveOutcome outcome =
        ExecuteDrop(*GetDocument(), m_turnState, player, SlotIndex(col, row), toFile, toRank);
    {
        CClientDC dc(this);
        DrawSideToMove(&dc);
        EraseHandSlot(&dc, player, col, row);
        DrawCellPiece(&dc, toFile, toRank);
        ClearLegalMarks(dc);
        DrawTurnCounter(&dc);
    }
    // Both flags go together: one says that this hand has a selected slot, the other that anything
    // is selected at all.
    HandSelectionOf(player).selected = 0;
    m_selection.m_pieceSelected = 0;
    AnnounceMove(dropped, play, outcome, false);
    ShowResult(outcome.gameResult);
    AfterPlay();
}

// The box says the result as drawn; a screen reader is told the move and the result with its
// reason in the box's own words, so that nothing is said twice.
void CTESUView::ShowResult(GameResult result) {
    UINT text = 0;
    switch (result) {
    case GameResult::Player1Wins:
        text = IDS_PLAYER1_WINS;
        break;
    case GameResult::Player2Wins:
        text = IDS_PLAYER2_WINS;
        break;
    case GameResult::DrawnGame:
        text = IDS_DRAWN_GAME;
        break;
    case GameResult::NoResult:
        return;
    }
    MessageBox(LoadStringResource(text), nullptr, m_spoken);
}

void CTESUView::OnRButtonDown(UINT, CPoint) {
    // Ends the hint even while the computer holds the board, when CancelByPlayer leaves the
    // selection alone.
    ClearHint();
    CancelByPlayer();
    AccessiblePlacesChanged();
}

void CTESUView::OnRButtonUp(UINT, CPoint point) {
    // The button's point is relative to the window, while the menu is placed in screen
    // coordinates, which OnContextMenu passes on unchanged.
    ClientToScreen(&point);
    ShowContextMenu(point);
}

void CTESUView::OnContextMenu(CPoint point) {
    ShowContextMenu(point);
}

void CTESUView::ShowContextMenu(CPoint screenPoint) {
    AnnounceMenu();
    GetContextMenuManager()->ShowPopupMenu(IDR_POPUP_EDIT, screenPoint.x, screenPoint.y, this,
                                           TRUE);
}

} // namespace tesu
