// The full repaint and the small drawing operations that follow each click.

#include "platform/draw/text_ink.h"
#include "platform/resource/resource.h"
#include "resources/resource.h"
#include "view/layout.h"
#include "view/tesu_view.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace tesu {

using namespace layout;

namespace {

constexpr char kDigits[] = "0123456789";

void DrawTextIn(CDC* dc, const std::string& text, CRect rect) {
    dc->DrawText(text, &rect);
}
void DrawTextIn(CDC* dc, UINT textId, CRect rect) {
    DrawTextIn(dc, LoadStringResource(textId), rect);
}

// A new turn shows a new line; set from its characters, each rendered once, it costs a few
// fills. The digits are all rendered with the first number drawn, in the first repaint, so
// that no move waits for one.
void DrawTurnText(CDC* dc, std::int32_t turn) {
    static const bool digitsRendered = [] {
        for (const char* digit = kDigits; *digit != '\0'; ++digit)
            InkOf(std::string_view(digit, 1));
        return true;
    }();
    (void)digitsRendered;
    const std::string text = LoadStringResource(IDS_TURN_COUNTER);
    const std::string_view line = text;
    const std::size_t at = line.find("%1");
    if (at == std::string_view::npos) {
        DrawTextIn(dc, text, kTurnCounter);
        return;
    }
    char number[12];
    const char* const end = std::to_chars(std::begin(number), std::end(number), turn).ptr;
    std::array<std::string_view, std::size(number) + 2> pieces;
    std::size_t count = 0;
    pieces[count++] = line.substr(0, at);
    for (const char* digit = number; digit != end; ++digit)
        pieces[count++] = std::string_view(digit, 1);
    pieces[count++] = line.substr(at + 2);
    CRect rect = kTurnCounter;
    dc->DrawText(std::span<const std::string_view>(pieces.data(), count), &rect);
}

// The 3-pixel pen and the hollow brush that frames are drawn with, selected for the life of
// this object; one serves every frame of a drawing operation.
class FramePen {
public:
    FramePen(CDC& dc, COLORREF color)
        : m_dc(dc), m_pen(PS_SOLID, kFrameWidth, color), m_selectedPen(dc, m_pen),
          m_hollow(dc, *CBrush::NullBrush()) {}
    // The outline around the image square at origin.
    void Frame(CPoint origin) { m_dc.Rectangle(FrameRect(origin)); }

private:
    CDC& m_dc;
    CPen m_pen;
    ScopedSelectObject<CPen> m_selectedPen;
    ScopedSelectObject<CBrush> m_hollow;
};

// The three panels: a 2-pixel black border inside each rectangle, the interior light grey.
void DrawPanels(CDC& dc) {
    CBrush panelBrush(kPanelColor);
    ScopedSelectObject<CBrush> fill(dc, panelBrush);
    CPen panelPen(PS_INSIDEFRAME, kBorder, kLineColor);
    ScopedSelectObject<CPen> border(dc, panelPen);
    for (const CRect& r : {kHand2Panel, kBoardPanel, kHand1Panel})
        dc.Rectangle(r);
}

void DrawGrid(CDC& dc) {
    CPen gridPen(PS_SOLID, 1, kLineColor);
    ScopedSelectObject<CPen> lines(dc, gridPen);
    // Between neighbouring ranks, then files, a pair of lines as wide as the border.
    for (int rank = 1; rank < kRanks; ++rank)
        for (int line = 0; line < kBorder; ++line) {
            const int y = kBoardPanel.top + kPitch * rank + line;
            dc.MoveTo(kBoardPanel.left, y);
            dc.LineTo(kBoardPanel.right, y);
        }
    for (int file = 1; file < kFiles; ++file)
        for (int line = 0; line < kBorder; ++line) {
            const int x = kBoardPanel.left + kPitch * file + line;
            dc.MoveTo(x, kBoardPanel.top);
            dc.LineTo(x, kBoardPanel.bottom);
        }
}

// A hand panel shows only its owner's codes of the kinds that can be held.
bool Holdable(PieceCode code, int owner) {
    for (int kind : {Square, Star, Disk, Triangle, Horse})
        if (code == MakeCode(kind, owner))
            return true;
    return false;
}

} // namespace

void CTESUView::OnDraw(CDC* dc) {
    if (GetDocument() == nullptr)
        return;

    DrawTextIn(dc, IDS_VIEW_BANNER, kBanner);
    DrawTurnText(dc, m_turnState.m_turn);
    DrawSideToMove(dc);

    dc->FillSolidRect(kField, kFieldColor);
    DrawTextIn(dc, IDS_PLAYER1_LABEL, kPlayer1Label);
    DrawTextIn(dc, IDS_PLAYER2_LABEL, kPlayer2Label);
    DrawPanels(*dc);
    DrawGrid(*dc);

    auto drawHand = [&](int player) {
        for (int col = 0; col < kHandCols; ++col)
            for (int row = 0; row < kHandRows; ++row)
                if (Holdable(HandOf(*GetDocument(), player)[SlotIndex(col, row)], player))
                    DrawHandPiece(dc, player, col, row);
    };
    drawHand(2);
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank)
            DrawCellPiece(dc, file, rank);
    drawHand(1);
}

// Both sides' lines are rendered with the first one drawn, in the first repaint, so that the
// first move, which shows the other line, does not wait for it.
void CTESUView::DrawSideToMove(CDC* dc) const {
    static const bool linesRendered = [] {
        for (UINT line : {IDS_PLAYER1_TO_MOVE, IDS_PLAYER2_TO_MOVE})
            InkOf(LoadStringResource(line));
        return true;
    }();
    (void)linesRendered;
    DrawTextIn(dc, m_turnState.m_player == 1 ? IDS_PLAYER1_TO_MOVE : IDS_PLAYER2_TO_MOVE,
               kSideToMove);
}

void CTESUView::DrawTurnCounter(CDC* dc) const {
    dc->FillSolidRect(kTurnCounter, kStripColor);
    DrawTurnText(dc, m_turnState.m_turn);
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
    memory.CreateCompatibleDC();
    ScopedSelectObject<CBitmap> image(memory, m_pieceImages[ImageIndexOf(code)]);
    dc->BitBlt(origin.x, origin.y, kImageSize, kImageSize, &memory, 0, 0, SRCCOPY);
}

void CTESUView::DrawCellPiece(CDC* dc, int file, int rank) {
    CopyPieceImage(dc, GetDocument()->m_board[CellIndex(file, rank)], CellOrigin(file, rank));
}

void CTESUView::DrawHandPiece(CDC* dc, int player, int col, int row) {
    CopyPieceImage(dc, HandOf(*GetDocument(), player)[SlotIndex(col, row)],
                   HandOrigin(player, col, row));
}

void CTESUView::FramePlace(CPoint origin, COLORREF color) {
    CClientDC dc(this);
    FramePen(dc, color).Frame(origin);
}

void CTESUView::FrameSelectedCell(int file, int rank) {
    FramePlace(CellOrigin(file, rank), kSelectionFrameColor);
}

void CTESUView::UnframeSelectedCell() {
    FramePlace(CellOrigin(m_selection.m_fromFile, m_selection.m_fromRank), kPanelColor);
}

void CTESUView::FrameHandSlot(int player, int col, int row) {
    FramePlace(HandOrigin(player, col, row), kSelectionFrameColor);
}

void CTESUView::UnframeHandSlot(int player) {
    const HandSelection hand = HandSelectionOf(player);
    FramePlace(HandOrigin(player, hand.col, hand.row), kPanelColor);
}

// One context and one pen serve every marked cell, visited in index order.
void CTESUView::FrameMarkedCells(CDC& dc, COLORREF color, bool clearMarks) {
    FramePen pen(dc, color);
    for (int file = 0; file < kFiles; ++file)
        for (int rank = 0; rank < kRanks; ++rank) {
            std::uint8_t& mark = m_legal[CellIndex(file, rank)];
            if (mark != 1)
                continue;
            pen.Frame(CellOrigin(file, rank));
            if (clearMarks)
                mark = 0;
        }
}

void CTESUView::ClearLegalMarks() {
    CClientDC dc(this);
    ClearLegalMarks(dc);
}

void CTESUView::ClearLegalMarks(CDC& dc) {
    FrameMarkedCells(dc, kPanelColor, true);
}

void CTESUView::FrameLegalMarks() {
    CClientDC dc(this);
    FrameMarkedCells(dc, kDestinationFrameColor, false);
}

} // namespace tesu
