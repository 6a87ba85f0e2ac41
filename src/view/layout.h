#pragma once

// The fixed pixel layout of the game view's client area.

#include "platform/gdi.h"

namespace tesu::layout {

constexpr COLORREF kFieldColor = RGB(100, 200, 100);
constexpr COLORREF kPanelColor = RGB(240, 240, 240);
constexpr COLORREF kLineColor = RGB(0, 0, 0);
constexpr COLORREF kStripColor = RGB(255, 255, 255);
constexpr COLORREF kSelectionFrameColor = RGB(255, 170, 170);
constexpr COLORREF kDestinationFrameColor = RGB(170, 170, 255);

constexpr CRect kField{0, 0, 1012, 456};
constexpr CRect kHand2Panel{2, 2, 274, 364};
constexpr CRect kBoardPanel{280, 2, 732, 454};
constexpr CRect kHand1Panel{738, 92, 1010, 454};
constexpr CRect kPlayer1Label{738, 68, 808, 88};
constexpr CRect kPlayer2Label{4, 364, 74, 384};
constexpr CRect kTurnCounter{20, 456, 100, 496};
constexpr CRect kSideToMove{454, 456, 730, 496};
constexpr CRect kBanner{740, 456, 1010, 496};

constexpr int kImageSize = 80;
constexpr int kPitch = 90;

// Top-left of the 80 x 80 image square of each place.
constexpr CPoint CellOrigin(int file, int rank) {
    return {646 - kPitch * file, 8 + kPitch * rank};
}
constexpr CPoint Hand1Origin(int col, int row) {
    return {924 - kPitch * col, 98 + kPitch * row};
}
constexpr CPoint Hand2Origin(int col, int row) {
    return {188 - kPitch * col, 8 + kPitch * row};
}
constexpr CPoint HandOrigin(int player, int col, int row) {
    return player == 1 ? Hand1Origin(col, row) : Hand2Origin(col, row);
}

// The 88 x 88 square an erase fills, around an image origin.
constexpr CRect SlotSquare(CPoint origin) {
    return {origin.x - 4, origin.y - 4, origin.x + 84, origin.y + 84};
}
// The rectangle whose 3-pixel outline frames the image square at origin.
constexpr CRect FrameRect(CPoint origin) {
    return {origin.x - 2, origin.y - 2, origin.x + 82, origin.y + 82};
}

enum class Region { Board, Hand2, Hand1, Elsewhere };

// Where a press landed: a board cell (a = file, b = rank), a hand slot (a = col, b = row) or
// nowhere. Each region is its panel's interior, bounds inclusive.
struct Hit {
    Region region = Region::Elsewhere;
    int a = 0;
    int b = 0;
};

constexpr Hit HitTest(CPoint p) {
    if (p.x >= 282 && p.x <= 730 && p.y >= 4 && p.y <= 452)
        return {Region::Board, 4 - (p.x - 282) / kPitch, (p.y - 4) / kPitch};
    if (p.x >= 4 && p.x <= 272 && p.y >= 4 && p.y <= 362)
        return {Region::Hand2, 2 - (p.x - 4) / kPitch, (p.y - 4) / kPitch};
    if (p.x >= 740 && p.x <= 1008 && p.y >= 94 && p.y <= 452)
        return {Region::Hand1, 2 - (p.x - 740) / kPitch, (p.y - 94) / kPitch};
    return {};
}

} // namespace tesu::layout
