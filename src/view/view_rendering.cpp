// The full repaint and the small drawing operations that follow each click.

#include "view/layout.h"
#include "view/tesu_view.h"

#include <cstdio>

namespace tesu {

using namespace layout;

namespace {

constexpr const char* kBannerText = "TESU";

void DrawTextIn(CDC* dc, const char* text, CRect rect) {
    dc->DrawText(text, &rect, 0);
}

// The 3-pixel outline around an image square, drawn with a hollow brush.
void DrawFrame(CDC* dc, CPoint origin, COLORREF color) {
    CPen pen(PS_SOLID, 3, color);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    const CRect r = FrameRect(origin);
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->SelectObject(oldPen);
    pen.DeleteObject();
}

const Hand& HandOf(const CTESUDoc& doc, int player) {
    return player == 1 ? doc.m_hand1 : doc.m_hand2;
}

} // namespace

void CTESUView::OnDraw(CDC* dc) {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr)
        return;

    DrawTextIn(dc, kBannerText, kBanner);
    char turnText[24];
    std::snprintf(turnText, sizeof turnText, "%d turn", static_cast<int>(m_turn));
    DrawTextIn(dc, turnText, kTurnCounter);
    DrawSideToMove(dc);

    dc->FillSolidRect(kField, kFieldColor);
    DrawTextIn(dc, "Player 1", kPlayer1Label);
    DrawTextIn(dc, "Player 2", kPlayer2Label);

    CBrush panelBrush(kPanelColor);
    CBrush* oldBrush = dc->SelectObject(&panelBrush);
    CPen panelPen(PS_INSIDEFRAME, 2, kLineColor);
    CPen* oldPen = dc->SelectObject(&panelPen);
    for (const CRect& r : {kHand2Panel, kBoardPanel, kHand1Panel})
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->SelectObject(oldPen);

    CPen gridPen(PS_SOLID, 1, kLineColor);
    oldPen = dc->SelectObject(&gridPen);
    for (int y : {92, 93, 182, 183, 272, 273, 362, 363}) {
        dc->MoveTo(kBoardPanel.left, y);
        dc->LineTo(kBoardPanel.right, y);
    }
    for (int x : {370, 371, 460, 461, 550, 551, 640, 641}) {
        dc->MoveTo(x, kBoardPanel.top);
        dc->LineTo(x, kBoardPanel.bottom);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    panelPen.DeleteObject();
    gridPen.DeleteObject();
    panelBrush.DeleteObject();

    CDC memory;
    memory.CreateCompatibleDC(dc);
    auto blit = [&](PieceCode code, CPoint origin) {
        memory.SelectObject(&m_pieceImages[ImageIndexOf(code)]);
        dc->BitBlt(origin.x, origin.y, kImageSize, kImageSize, &memory, 0, 0, SRCCOPY);
    };
    // A hand panel shows only its owner's codes of the kinds that can be held.
    auto holdable = [](PieceCode code, int owner) {
        for (int kind : {Square, Star, Disk, Triangle, Horse})
            if (code == MakeCode(kind, owner))
                return true;
        return false;
    };
    for (int col = 0; col < kHandCols; ++col)
        for (int row = 0; row < kHandRows; ++row)
            if (PieceCode code = doc->m_hand2[SlotIndex(col, row)]; holdable(code, 2))
                blit(code, Hand2Origin(col, row));
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank)
            if (PieceCode code = doc->m_board[CellIndex(file, rank)]; code != 0)
                blit(code, CellOrigin(file, rank));
    for (int col = 0; col < kHandCols; ++col)
        for (int row = 0; row < kHandRows; ++row)
            if (PieceCode code = doc->m_hand1[SlotIndex(col, row)]; holdable(code, 1))
                blit(code, Hand1Origin(col, row));
    memory.DeleteDC();
}

void CTESUView::DrawSideToMove(CDC* dc) const {
    DrawTextIn(dc, m_player == 1 ? "Player 1 turn  " : "Player 2 turn  ", kSideToMove);
}

void CTESUView::DrawTurnCounter(CDC* dc) const {
    dc->FillSolidRect(kTurnCounter, kStripColor);
    char text[24];
    std::snprintf(text, sizeof text, "%d turn", static_cast<int>(m_turn));
    DrawTextIn(dc, text, kTurnCounter);
}

void CTESUView::EraseCell(CDC* dc, int file, int rank) const {
    dc->FillSolidRect(SlotSquare(CellOrigin(file, rank)), kPanelColor);
}

void CTESUView::EraseHandSlot(CDC* dc, int player, int col, int row) const {
    dc->FillSolidRect(SlotSquare(HandOrigin(player, col, row)), kPanelColor);
}

void CTESUView::CopyPieceImage(CDC* dc, PieceCode code, CPoint origin) {
    if (code == 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&m_pieceImages[ImageIndexOf(code)]);
    dc->BitBlt(origin.x, origin.y, kImageSize, kImageSize, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    memory.DeleteDC();
}

void CTESUView::DrawCellPiece(CDC* dc, int file, int rank) {
    CopyPieceImage(dc, GetDocument()->m_board[CellIndex(file, rank)], CellOrigin(file, rank));
}

void CTESUView::DrawHandPiece(CDC* dc, int player, int col, int row) {
    CopyPieceImage(dc, HandOf(*GetDocument(), player)[SlotIndex(col, row)],
                   HandOrigin(player, col, row));
}

void CTESUView::FramePlace(CPoint origin, COLORREF color) {
    CDC* dc = GetDC();
    DrawFrame(dc, origin, color);
    ReleaseDC(dc);
}

void CTESUView::FrameSelectedCell(int file, int rank) {
    FramePlace(CellOrigin(file, rank), kSelectionFrameColor);
}

void CTESUView::UnframeSelectedCell() {
    FramePlace(CellOrigin(m_fromFile, m_fromRank), kPanelColor);
}

void CTESUView::FrameHandSlot(int player, int col, int row) {
    FramePlace(HandOrigin(player, col, row), kSelectionFrameColor);
}

void CTESUView::UnframeHandSlot1() {
    FramePlace(Hand1Origin(m_handCol1, m_handRow1), kPanelColor);
}

void CTESUView::UnframeHandSlot2() {
    FramePlace(Hand2Origin(m_handCol2, m_handRow2), kPanelColor);
}

// One context and one pen serve every marked cell, visited in index order.
void CTESUView::FrameMarkedCells(COLORREF color, bool clearMarks) {
    CDC* dc = GetDC();
    CPen pen(PS_SOLID, 3, color);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank) {
            std::uint8_t& mark = m_legal[CellIndex(file, rank)];
            if (mark != 1)
                continue;
            const CRect r = FrameRect(CellOrigin(file, rank));
            dc->Rectangle(r.left, r.top, r.right, r.bottom);
            if (clearMarks)
                mark = 0;
        }
    dc->SelectObject(oldPen);
    pen.DeleteObject();
    ReleaseDC(dc);
}

void CTESUView::ClearLegalMarks() {
    FrameMarkedCells(kPanelColor, true);
}

void CTESUView::FrameLegalMarks() {
    FrameMarkedCells(kDestinationFrameColor, false);
}

} // namespace tesu
