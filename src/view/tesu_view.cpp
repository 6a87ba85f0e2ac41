// Construction, the piece images, the selection's fields per player, the marking of
// destinations and the view's commands.

#include "view/tesu_view.h"

#include "resources/resource.h"
#include "rules/legal.h"
#include "view/computer_opponent.h"
#include "view/layout.h"

namespace tesu {

CTESUView::CTESUView() {
    SetAccessiblePlaces(this);
    // The bitmap resources must be numbered consecutively in image index order: player 2's Ring
    // has index 2 * 0 + 1 = 1, so it loads from IDB_PIECE_FIRST + 1. A failed load is not reported
    // here but shows in PieceImagesLoaded().
    for (int i = 0; i < static_cast<int>(m_pieceImages.size()); ++i)
        m_pieceImages[i].LoadBitmap(IDB_PIECE_FIRST + static_cast<UINT>(i));
}

bool CTESUView::PieceImagesLoaded() const {
    for (const CBitmap& image : m_pieceImages)
        if (image.IsNull())
            return false;
    return true;
}

CRect CTESUView::GetPreferredClientRect() const {
    return layout::kClientArea;
}

// The result holds references into m_selection, so writing through it changes the selection
// itself. Any player other than 1 means player 2.
CTESUView::HandSelection CTESUView::HandSelectionOf(int player) {
    ViewSelection& s = m_selection;
    if (player == 1)
        return {s.m_handSelected1, s.m_handCol1, s.m_handRow1};
    return {s.m_handSelected2, s.m_handCol2, s.m_handRow2};
}

// A selected board piece also gives 0, so 0 does not mean that nothing is selected.
int CTESUView::SelectedHandPlayer() const {
    if (m_selection.m_handSelected1 == 1)
        return 1;
    if (m_selection.m_handSelected2 == 1)
        return 2;
    return 0;
}

// Reads the origin from m_selection, so m_fromFile and m_fromRank must be set before the call.
void CTESUView::MarkLegalDestinations() {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    ComputeLegalDestinations(doc->m_board, m_turnState.m_player, m_selection.m_fromFile,
                             m_selection.m_fromRank, m_legal);
    FrameLegalMarks();
}

// Only the board is passed, so the targets are the same for every hand piece.
void CTESUView::MarkDropTargets() {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    ComputeDropTargets(doc->m_board, m_legal);
    FrameLegalMarks();
}

void CTESUView::OnNewGame() {
    StopComputer();
    ClearHint();
    m_history.Clear();
    m_legal.fill(0);
    ResetTurnState(m_turnState);
    m_selection = {};
    m_cursorPlace.reset();
    m_lastMoveText.clear();
    HideKeyboardCursor();
    m_resultText.clear();
    if (CTESUDoc* doc = GetDocument())
        doc->ResetPosition();
    // The announcement names m_turnState.m_player, so it has to follow the reset of the turn
    // state.
    AnnounceNewGame();
    InvalidateRect(nullptr, TRUE);
    // Comes last, once position, turn and history are those of a new game, as the computer may
    // have the first turn.
    StartComputerTurn();
}

void CTESUView::OnGameEnd() {
    StopComputer();
    PostQuitMessage(0);
}

BOOL CTESUView::OnViewCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandRow<CTESUView> kRows[] = {
        {ID_FILE_NEW, &CTESUView::OnNewGame},
        {ID_APP_EXIT, &CTESUView::OnGameEnd},
    };
    return OfferCommand(*this, kRows, id, ui);
}

} // namespace tesu
