// What a screen reader reads of the view: the names of the places, the side to move and the
// turn, and what each move or drop did.

#include "platform/resource.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/tesu_view.h"

#include <string>

namespace tesu {

using namespace layout;

namespace {

std::string PlayerName(int player) {
    return LoadStringResource(player == 1 ? IDS_PLAYER1_LABEL : IDS_PLAYER2_LABEL);
}

std::string KindName(int kind) {
    return LoadStringResource(IDS_ACC_KIND_FIRST + static_cast<UINT>(kind - 1));
}

std::string PieceName(PieceCode code) {
    if (!IsPieceCode(code))
        return LoadStringResource(IDS_ACC_EMPTY);
    return FormatString(IDS_ACC_PIECE, {PlayerName(OwnerOf(code)), KindName(KindOf(code))});
}

// "file 2 rank 4", "Player 2 hand, slot 3": the coordinates the rules count in.
std::string WhereName(const Place& place) {
    if (place.region == Region::Board)
        return FormatString(IDS_ACC_CELL, {std::to_string(place.a), std::to_string(place.b)});
    return FormatString(IDS_ACC_SLOT, {PlayerName(place.region == Region::Hand1 ? 1 : 2),
                                       std::to_string(SlotIndex(place.a, place.b))});
}

// The side-to-move text of the view, without the spaces that pad it there.
std::string SideToMoveName(int player) {
    std::string text = LoadStringResource(player == 1 ? IDS_PLAYER1_TO_MOVE : IDS_PLAYER2_TO_MOVE);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

int CTESUView::AccessiblePlaceCount() const {
    return kPlaceCount;
}

std::string CTESUView::AccessiblePlaceName(int index) const {
    const CTESUDoc* doc = GetDocument();
    if (doc == nullptr || index < 0 || index >= kPlaceCount)
        return {};
    const Place place = PlaceOfIndex(index);
    PieceCode code = 0;
    switch (place.region) {
    case Region::Board:
        code = doc->m_board[CellIndex(place.a, place.b)];
        break;
    case Region::Hand1:
        code = doc->m_hand1[SlotIndex(place.a, place.b)];
        break;
    case Region::Hand2:
        code = doc->m_hand2[SlotIndex(place.a, place.b)];
        break;
    case Region::Elsewhere:
        break;
    }
    std::string name = FormatString(IDS_ACC_PLACE, {WhereName(place), PieceName(code)});
    if (place.region == Region::Board && m_selection.m_pieceSelected == 1 &&
        m_legal[CellIndex(place.a, place.b)] == 1)
        name = FormatString(IDS_ACC_DESTINATION, {name});
    return name;
}

CRect CTESUView::AccessiblePlaceRect(int index) const {
    if (index < 0 || index >= kPlaceCount)
        return {};
    return SlotSquare(OriginOfPlace(PlaceOfIndex(index)));
}

bool CTESUView::AccessiblePlaceChecked(int index) const {
    if (m_selection.m_pieceSelected != 1 || index < 0 || index >= kPlaceCount)
        return false;
    const Place place = PlaceOfIndex(index);
    const ViewSelection& s = m_selection;
    switch (place.region) {
    case Region::Board:
        return SelectedHandPlayer() == 0 && place.a == s.m_fromFile && place.b == s.m_fromRank;
    case Region::Hand1:
        return s.m_handSelected1 == 1 && place.a == s.m_handCol1 && place.b == s.m_handRow1;
    case Region::Hand2:
        return s.m_handSelected2 == 1 && place.a == s.m_handCol2 && place.b == s.m_handRow2;
    case Region::Elsewhere:
        break;
    }
    return false;
}

std::string CTESUView::AccessibleWindowName() const {
    return LoadStringResource(IDS_ACC_VIEW);
}

std::string CTESUView::AccessibleStatus() const {
    const std::string turn = FormatString(
        IDS_ACC_TURN, {SideToMoveName(m_turnState.m_player),
                       FormatString(IDS_TURN_COUNTER, {std::to_string(m_turnState.m_turn)})});
    if (m_lastMoveText.empty())
        return turn;
    return FormatString(IDS_ACC_STATUS, {m_lastMoveText, turn});
}

// "Player 1 Square from file 1 rank 3 to file 1 rank 2, captures Player 2 Triangle", with
// a promotion, an arrival and a result after it; the focus goes to the status line, which
// says it and who moves next.
void CTESUView::AnnounceMove(PieceCode mover, int from, int to, const MoveOutcome& outcome,
                             bool arrived) {
    if (!AccessibilityActive())
        return;
    std::string text = FormatString(IDS_ACC_MOVE, {PieceName(mover), WhereName(PlaceOfIndex(from)),
                                                   WhereName(PlaceOfIndex(to))});
    if (outcome.capturedCode != 0)
        text = FormatString(IDS_ACC_CAPTURE, {text, PieceName(outcome.capturedCode)});
    if (KindOf(outcome.placedCode) != KindOf(mover))
        text = FormatString(IDS_ACC_PROMOTION, {text, KindName(KindOf(outcome.placedCode))});
    if (arrived)
        text = FormatString(IDS_ACC_ARRIVAL, {text, PlayerName(OwnerOf(mover))});
    switch (outcome.gameResult) {
    case GameResult::Player1Wins:
        text = FormatString(IDS_ACC_STATUS, {text, LoadStringResource(IDS_PLAYER1_WINS)});
        break;
    case GameResult::Player2Wins:
        text = FormatString(IDS_ACC_STATUS, {text, LoadStringResource(IDS_PLAYER2_WINS)});
        break;
    case GameResult::DrawnGame:
        text = FormatString(IDS_ACC_STATUS, {text, LoadStringResource(IDS_DRAWN_GAME)});
        break;
    case GameResult::NoResult:
        break;
    }
    m_lastMoveText = SaidBy(std::move(text));
    AccessiblePlacesChanged();
    AccessibleFocusToStatus();
}

} // namespace tesu
