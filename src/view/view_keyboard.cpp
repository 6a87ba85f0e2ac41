// The keyboard dialogue: the keyboard cursor over the board cells and hand slots, and the keys
// that press a place or cancel, by way of the mouse dialogue's own steps.

#include "rules/piece.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/tesu_view.h"

namespace tesu {

using namespace layout;

namespace {

// The cursor's bands lie along the inside of the image square: the frames around it stay in
// sight, and the black band lies between the white one and the light frame or panel colour.
CRect CursorRect(PlaceIndex place) {
    const CPoint origin = OriginOfPlace(PlaceOfIndex(place));
    return {origin.x, origin.y, origin.x + kImageSize, origin.y + kImageSize};
}

Direction DirectionOf(UINT key) {
    switch (key) {
    case VK_LEFT:
        return Direction::Left;
    case VK_UP:
        return Direction::Up;
    case VK_RIGHT:
        return Direction::Right;
    default:
        return Direction::Down;
    }
}

} // namespace

// After the end of a game the keys do no more than the left button does: nothing, until New
// Game, and a screen reader is told so. A key that finds the cursor hidden (before the first
// key, after a mouse press) only shows it, so that nothing happens at a place the player
// cannot see. L, W and T only tell a screen reader about the game.
void CTESUView::OnKeyDown(UINT key, UINT, UINT flags) {
    if (OnGameKey(key))
        return;
    if (key == VK_L || key == VK_W || key == VK_T) {
        AnnounceView(key);
        return;
    }
    if (key == VK_ESCAPE) {
        const bool selected = m_selection.m_pieceSelected == 1;
        CancelSelection();
        AnnounceCancel(selected);
        return;
    }
    if (GetDocument() == nullptr)
        return;
    if (m_turnState.m_gameOver == 1) {
        AnnounceGameOver();
        return;
    }
    const bool press = key == VK_RETURN || key == VK_SPACE;
    if (!KeyboardCursorShown()) {
        MoveCursorTo(m_cursorPlace ? *m_cursorPlace : StartingCursorPlace());
        return;
    }
    if (!press) {
        const PlaceIndex next = NeighbourOfPlace(*m_cursorPlace, DirectionOf(key));
        if (next == m_cursorPlace)
            AnnounceEdge();
        else
            MoveCursorTo(next);
        return;
    }
    // A held key would press the place again and again.
    if ((flags & KF_REPEAT) != 0)
        return;
    // A press by key that made no move says what it did, which a mouse player sees.
    const PlaceIndex place = *m_cursorPlace;
    const ViewSelection before = m_selection;
    const std::int32_t turn = m_turnState.m_turn;
    Press(PlaceOfIndex(place));
    if (m_turnState.m_turn == turn && m_turnState.m_gameOver != 1)
        AnnouncePress(place, before);
}

void CTESUView::MoveCursorTo(PlaceIndex place) {
    m_cursorPlace = place;
    ShowKeyboardCursor(CursorRect(place));
    AccessibleFocusToPlace();
}

// The Ring of the side to move, or the board's centre.
PlaceIndex CTESUView::StartingCursorPlace() const {
    const PieceCode ring = MakeCode(Ring, m_turnState.m_player);
    for (int cell = 0; cell < kCells; ++cell)
        if (GetDocument()->m_board[cell] == ring)
            return PlaceOfCell(cell);
    return PlaceOfCell(CellIndex(kFiles / 2, kRanks / 2));
}

} // namespace tesu
