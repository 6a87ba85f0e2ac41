// Construction, the piece images, the marking of destinations and the view's commands.

#include "view/tesu_view.h"

#include "resources/resource.h"
#include "rules/legal.h"
#include "view/layout.h"

namespace tesu {

CTESUView::CTESUView() {
    for (int i = 0; i < static_cast<int>(m_pieceImages.size()); ++i)
        m_pieceImages[i].LoadBitmap(IDB_PIECE_FIRST + static_cast<UINT>(i));
}

CTESUView::~CTESUView() = default;

bool CTESUView::PieceImagesLoaded() const {
    for (const CBitmap& image : m_pieceImages)
        if (image.IsNull())
            return false;
    return true;
}

CRect CTESUView::GetPreferredClientRect() const {
    return layout::kClientArea;
}

void CTESUView::MarkLegalDestinations() {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    ComputeLegalDestinations(doc->m_board, m_player, m_fromFile, m_fromRank, m_legal);
    FrameLegalMarks();
}

void CTESUView::MarkDropTargets() {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    ComputeDropTargets(doc->m_board, m_legal);
    FrameLegalMarks();
}

void CTESUView::OnNewGame() {
    m_legal.fill(0);
    m_player = 1;
    m_pieceSelected = m_fromFile = m_fromRank = m_toFile = m_toRank = 0;
    m_handSelected1 = m_handCol1 = m_handRow1 = 0;
    m_handSelected2 = m_handCol2 = m_handRow2 = 0;
    m_turn = 1;
    m_kingArrived1 = m_kingArrived2 = m_gameOver = 0;
    if (CTESUDoc* doc = GetDocument())
        doc->ResetPosition();
    InvalidateRect(nullptr, TRUE);
}

void CTESUView::OnGameEnd() {
    PostQuitMessage(0);
}

BOOL CTESUView::OnViewCmdMsg(UINT id, CCmdUI* ui) {
    if (id != ID_FILE_NEW && id != ID_APP_EXIT)
        return FALSE;
    if (ui != nullptr)
        ui->Enable(TRUE);
    else if (id == ID_FILE_NEW)
        OnNewGame();
    else
        OnGameEnd();
    return TRUE;
}

} // namespace tesu
