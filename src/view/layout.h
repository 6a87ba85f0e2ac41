#pragma once

// The fixed pixel layout of the game view's client area. Every place, square and region is
// derived here from the panels' rectangles and the sizes below.

#include "platform/types/basic_types.h"
#include "rules/position.h"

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
// The field and the text strip below it: the client area the layout needs.
constexpr CRect kClientArea{0, 0, kField.right, kTurnCounter.bottom};

constexpr int kImageSize = 80;
// From one cell or slot to the next.
constexpr int kPitch = 90;
// A panel's border lies inside its rectangle; the board's grid lines come in pairs as wide.
constexpr int kBorder = 2;
// From a slot square's edge to its image square.
constexpr int kSlotMargin = 4;
// A frame's pen, and the distance from the image square to the line that pen is centred on.
constexpr int kFrameWidth = 3;
constexpr int kFrameOffset = 2;

// A panel's rectangle without its border.
constexpr CRect Interior(const CRect& panel) {
    return {panel.left + kBorder, panel.top + kBorder, panel.right - kBorder,
            panel.bottom - kBorder};
}

// Top-left of the 80 x 80 image square of a place in a panel of that many columns, the
// column counted from the panel's right edge, the row from its top.
constexpr CPoint PlaceOrigin(const CRect& panel, int columns, int fromRight, int row) {
    const CRect inside = Interior(panel);
    return {inside.left + kPitch * (columns - 1 - fromRight) + kSlotMargin,
            inside.top + kPitch * row + kSlotMargin};
}
constexpr CPoint CellOrigin(int file, int rank) {
    return PlaceOrigin(kBoardPanel, kFiles, file, rank);
}
constexpr CPoint Hand1Origin(int col, int row) {
    return PlaceOrigin(kHand1Panel, kHandCols, col, row);
}
constexpr CPoint Hand2Origin(int col, int row) {
    return PlaceOrigin(kHand2Panel, kHandCols, col, row);
}
constexpr CPoint HandOrigin(int player, int col, int row) {
    return player == 1 ? Hand1Origin(col, row) : Hand2Origin(col, row);
}

// The 88 x 88 square an erase fills, around an image origin.
constexpr CRect SlotSquare(CPoint origin) {
    return {origin.x - kSlotMargin, origin.y - kSlotMargin, origin.x + kImageSize + kSlotMargin,
            origin.y + kImageSize + kSlotMargin};
}
// The rectangle whose 3-pixel outline frames the image square at origin.
constexpr CRect FrameRect(CPoint origin) {
    return {origin.x - kFrameOffset, origin.y - kFrameOffset, origin.x + kImageSize + kFrameOffset,
            origin.y + kImageSize + kFrameOffset};
}

enum class Region { Board, Hand2, Hand1, Elsewhere };

// Where a press landed: a board cell (a = file, b = rank), a hand slot (a = col, b = row) or
// nowhere. Each region is its panel's interior, bounds inclusive.
struct Hit {
    Region region = Region::Elsewhere;
    int a = 0;
    int b = 0;
};

namespace detail {
constexpr bool InRegion(const CRect& panel, CPoint p) {
    const CRect r = Interior(panel);
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
constexpr Hit PlaceAt(Region region, const CRect& panel, int columns, CPoint p) {
    const CRect r = Interior(panel);
    return {region, columns - 1 - (p.x - r.left) / kPitch, (p.y - r.top) / kPitch};
}
} // namespace detail

constexpr Hit HitTest(CPoint p) {
    if (detail::InRegion(kBoardPanel, p))
        return detail::PlaceAt(Region::Board, kBoardPanel, kFiles, p);
    if (detail::InRegion(kHand2Panel, p))
        return detail::PlaceAt(Region::Hand2, kHand2Panel, kHandCols, p);
    if (detail::InRegion(kHand1Panel, p))
        return detail::PlaceAt(Region::Hand1, kHand1Panel, kHandCols, p);
    return {};
}

} // namespace tesu::layout
