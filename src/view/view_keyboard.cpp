// The keyboard dialogue: the view's keys, the keyboard cursor over the board cells and hand
// slots, and the keys that press a place or cancel, by way of the mouse dialogue's own steps.

#include "rules/piece.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/tesu_view.h"

#include <algorithm>

namespace tesu {

using namespace layout;

namespace {

// The cursor's bands lie along the inside of the image square: the frames around it stay in
// sight, and the black band lies between the white one and the light frame or panel colour.
CRect CursorRect(PlaceIndex place) {
    const CPoint origin = OriginOfPlace(PlaceOfIndex(place));
    return {origin.x, origin.y, origin.x + kImageSize, origin.y + kImageSize};
}

} // namespace

// Every key the view takes, one row an action. L, W and T only tell a screen reader about the
// game.
std::span<const KeyBinding> CTESUView::KeyBindings() {
    using V = CTESUView;
    using K = const KeyPress&;
    static constexpr KeyBinding kBindings[] = {
        {KeyAction::CursorLeft, {VK_LEFT}, [](V& v, K) { v.MoveCursor(Direction::Left); }},
        {KeyAction::CursorUp, {VK_UP}, [](V& v, K) { v.MoveCursor(Direction::Up); }},
        {KeyAction::CursorRight, {VK_RIGHT}, [](V& v, K) { v.MoveCursor(Direction::Right); }},
        {KeyAction::CursorDown, {VK_DOWN}, [](V& v, K) { v.MoveCursor(Direction::Down); }},
        {KeyAction::PressPlace,
         {VK_RETURN, VK_SPACE},
         [](V& v, K k) { v.PressCursorPlace(k.repeated); }},
        {KeyAction::Cancel, {VK_ESCAPE}, [](V& v, K) { v.CancelByKey(); }},
        {KeyAction::TakeBack, {VK_BACK}, [](V& v, K) { v.OnTakeBack(); }},
        // H again takes the hint away.
        {KeyAction::Hint,
         {VK_H},
         [](V& v, K k) {
             if (!k.clearedHint)
                 v.OnHint();
         }},
        {KeyAction::SayLastMove, {VK_L}, [](V& v, K) { v.AnnounceLastMove(); }},
        {KeyAction::SayWhere, {VK_W}, [](V& v, K) { v.AnnounceWhere(); }},
        {KeyAction::SayTurn, {VK_T}, [](V& v, K) { v.AnnounceToMove(); }},
    };
    return kBindings;
}

const KeyBinding* CTESUView::BindingOf(UINT key) {
    if (key == 0)
        return nullptr;
    for (const KeyBinding& binding : KeyBindings())
        if (std::ranges::find(binding.keys, key) != binding.keys.end())
            return &binding;
    return nullptr;
}

void CTESUView::OnKeyDown(UINT key, UINT, UINT flags) {
    if (const KeyBinding* binding = BindingOf(key))
        binding->run(*this, {.repeated = (flags & KF_REPEAT) != 0, .clearedHint = ClearHint()});
}

// After the end of a game the arrows and the press keys do no more than the left button does:
// nothing, until New Game, and a screen reader is told so. A key that finds the cursor hidden
// (before the first key, after a mouse press) only shows it, so that nothing happens at a
// place the player cannot see.
bool CTESUView::CursorKeyReady() {
    if (GetDocument() == nullptr)
        return false;
    if (m_turnState.m_gameOver == 1) {
        AnnounceGameOver();
        return false;
    }
    if (!KeyboardCursorShown()) {
        MoveCursorTo(m_cursorPlace ? *m_cursorPlace : StartingCursorPlace());
        return false;
    }
    return true;
}

void CTESUView::MoveCursor(Direction direction) {
    if (!CursorKeyReady())
        return;
    const PlaceIndex next = NeighbourOfPlace(*m_cursorPlace, direction);
    if (next == *m_cursorPlace)
        AnnounceEdge();
    else
        MoveCursorTo(next);
}

// A held key would press the place again and again. A press by key that made no move says
// what it did, which a mouse player sees.
void CTESUView::PressCursorPlace(bool repeated) {
    if (!CursorKeyReady() || repeated)
        return;
    const PlaceIndex place = *m_cursorPlace;
    const ViewSelection before = m_selection;
    const std::int32_t turn = m_turnState.m_turn;
    Press(PlaceOfIndex(place));
    if (m_turnState.m_turn == turn && m_turnState.m_gameOver != 1)
        AnnouncePress(place, before);
}

void CTESUView::CancelByKey() {
    const bool selected = m_selection.m_pieceSelected == 1;
    if (CancelByPlayer())
        AnnounceCancel(selected);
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
