// The mouse dialogue: selections, board moves, drops, cancel and the context menu.

#include "platform/menu.h"
#include "resources/resource.h"
#include "rules/turn.h"
#include "view/layout.h"
#include "view/tesu_view.h"

namespace tesu {

using namespace layout;

void CTESUView::OnLButtonDown(UINT, CPoint point) {
    if (m_gameOver != 1 && GetDocument() != nullptr) {
        const Hit hit = HitTest(point);
        switch (hit.region) {
        case Region::Board:
            OnBoardPress(hit.a, hit.b);
            break;
        case Region::Hand1:
            OnHandPress(1, hit.a, hit.b);
            break;
        case Region::Hand2:
            OnHandPress(2, hit.a, hit.b);
            break;
        case Region::Elsewhere:
            CancelSelection();
            break;
        }
    }
    Default();
}

void CTESUView::OnBoardPress(int file, int rank) {
    const PieceCode code = GetDocument()->m_board[CellIndex(file, rank)];
    const bool own = IsOwnPiece(code, m_player);
    auto selectCell = [&] {
        m_fromFile = file;
        m_fromRank = rank;
        FrameSelectedCell(file, rank);
        MarkLegalDestinations();
    };

    if (m_pieceSelected == 0) {
        if (own) {
            selectCell();
            m_pieceSelected = 1;
        }
        return;
    }
    m_toFile = file;
    m_toRank = rank;

    if (m_handSelected1 == 1 || m_handSelected2 == 1) {
        const int player = m_handSelected1 == 1 ? 1 : 2;
        const int col = player == 1 ? m_handCol1 : m_handCol2;
        const int row = player == 1 ? m_handRow1 : m_handRow2;
        if (code == 0) {
            MakeDrop(player, col, row, file, rank);
            return;
        }
        if (player == 1)
            UnframeHandSlot1();
        else
            UnframeHandSlot2();
        ClearLegalMarks();
        (player == 1 ? m_handSelected1 : m_handSelected2) = 0;
        if (own)
            selectCell();
        else
            m_pieceSelected = 0;
        return;
    }

    if (file == m_fromFile && rank == m_fromRank)
        return;
    if (m_legal[CellIndex(file, rank)] == 1) {
        MakeMove(file, rank);
        return;
    }
    if (own) {
        UnframeSelectedCell();
        ClearLegalMarks();
        selectCell();
    }
}

void CTESUView::OnHandPress(int player, int col, int row) {
    if (player != m_player)
        return;
    CancelSelection();
    const Hand& hand = player == 1 ? GetDocument()->m_hand1 : GetDocument()->m_hand2;
    if (hand[SlotIndex(col, row)] == 0)
        return;
    (player == 1 ? m_handCol1 : m_handCol2) = col;
    (player == 1 ? m_handRow1 : m_handRow2) = row;
    FrameHandSlot(player, col, row);
    MarkDropTargets();
    (player == 1 ? m_handSelected1 : m_handSelected2) = 1;
    m_pieceSelected = 1;
}

void CTESUView::CancelSelection() {
    if (m_pieceSelected == 0)
        return;
    if (m_handSelected1 == 1) {
        UnframeHandSlot1();
        ClearLegalMarks();
        m_handSelected1 = 0;
    } else if (m_handSelected2 == 1) {
        UnframeHandSlot2();
        ClearLegalMarks();
        m_handSelected2 = 0;
    } else {
        UnframeSelectedCell();
        ClearLegalMarks();
    }
    m_pieceSelected = 0;
}

// The move is drawn on one window context; it is released before a result is announced so
// that the finished position is on the screen behind the message.
void CTESUView::MakeMove(int toFile, int toRank) {
    const MoveOutcome outcome =
        ExecuteMove(*GetDocument(), *this, m_fromFile, m_fromRank, toFile, toRank);
    {
        CClientDC dc(this);
        DrawSideToMove(&dc);
        if (outcome.handPlayer != 0)
            DrawHandPiece(&dc, outcome.handPlayer, outcome.handSlot / kHandRows,
                          outcome.handSlot % kHandRows);
        EraseCell(&dc, m_fromFile, m_fromRank);
        DrawCellPiece(&dc, toFile, toRank);
        ClearLegalMarks();
        const bool won = outcome.gameResult == GameResult::Player1Wins ||
                         outcome.gameResult == GameResult::Player2Wins;
        if (!won)
            DrawTurnCounter(&dc);
    }
    m_pieceSelected = 0;
    ShowResult(outcome.gameResult);
}

void CTESUView::MakeDrop(int player, int col, int row, int toFile, int toRank) {
    const MoveOutcome outcome =
        ExecuteDrop(*GetDocument(), *this, player, SlotIndex(col, row), toFile, toRank);
    {
        CClientDC dc(this);
        DrawSideToMove(&dc);
        EraseHandSlot(&dc, player, col, row);
        DrawCellPiece(&dc, toFile, toRank);
        ClearLegalMarks();
        DrawTurnCounter(&dc);
    }
    (player == 1 ? m_handSelected1 : m_handSelected2) = 0;
    m_pieceSelected = 0;
    ShowResult(outcome.gameResult);
}

void CTESUView::ShowResult(GameResult result) {
    switch (result) {
    case GameResult::Player1Wins:
        MessageBox("Player 1 Win!!");
        break;
    case GameResult::Player2Wins:
        MessageBox("Player 2 Win!!");
        break;
    case GameResult::DrawnGame:
        MessageBox("300 turn over, draw.");
        break;
    case GameResult::NoResult:
        break;
    }
}

void CTESUView::OnRButtonDown(UINT, CPoint) {
    CancelSelection();
    Default();
}

void CTESUView::OnRButtonUp(UINT, CPoint point) {
    ClientToScreen(&point);
    ShowContextMenu(point);
}

void CTESUView::OnContextMenu(CWnd*, CPoint point) {
    ShowContextMenu(point);
}

void CTESUView::ShowContextMenu(CPoint screenPoint) {
    GetContextMenuManager()->ShowPopupMenu(IDR_POPUP_EDIT, screenPoint.x, screenPoint.y, this,
                                           TRUE);
}

} // namespace tesu
