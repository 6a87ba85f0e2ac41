// What a screen reader reads of the view: the names of the places, and the status line, which
// says what each key or press did: a move or drop, a selection and where the piece may go, why
// nothing happened, the result, and the answers to the reader's own keys.

#include "platform/resource/resource.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "view/layout.h"
#include "view/places.h"
#include "view/spoken_words.h"
#include "view/tesu_view.h"

#include <optional>
#include <string>

namespace tesu {

using namespace layout;

namespace {

const SpokenWords& Words() {
    return SpokenWords::Get();
}

// The place of the selected piece.
std::optional<PlaceIndex> SelectedPlace(const ViewSelection& s) {
    if (s.m_pieceSelected != 1)
        return std::nullopt;
    if (s.m_handSelected1 == 1)
        return IndexOfPlace({Region::Hand1, s.m_handCol1, s.m_handRow1});
    if (s.m_handSelected2 == 1)
        return IndexOfPlace({Region::Hand2, s.m_handCol2, s.m_handRow2});
    return IndexOfPlace({Region::Board, s.m_fromFile, s.m_fromRank});
}

// "a, b, c": the items put together in the string table's way.
std::string Listed(const std::string& list, const std::string& item) {
    return list.empty() ? item : FormatString(IDS_ACC_LIST, {list, item});
}

// The squares marked, in the order of their names: a1, a2, ..., e5.
std::string MarkedSquares(const Marks& marks, int& count) {
    std::string list;
    count = 0;
    for (int file = kFiles - 1; file >= 0; --file)
        for (int rank = kRanks - 1; rank >= 0; --rank)
            if (marks[CellIndex(file, rank)] == 1) {
                list = Listed(list, Words().Square(CellIndex(file, rank)));
                ++count;
            }
    return list;
}

} // namespace

int CTESUView::AccessiblePlaceCount() const {
    return kPlaceCount;
}

PieceCode CTESUView::CodeAt(PlaceIndex place) const {
    const CTESUDoc* doc = GetDocument();
    const Place at = PlaceOfIndex(place);
    if (at.region == Region::Board)
        return doc->m_board[CellOfPlace(place)];
    return HandOf(*doc, at.region == Region::Hand1 ? 1 : 2)[SlotIndex(at.a, at.b)];
}

// "c1: Player 1 Ring", "b4: empty, legal destination", "b2: Player 1 Triangle, selected".
std::string CTESUView::AccessiblePlaceName(int index) const {
    if (GetDocument() == nullptr || index < 0 || index >= kPlaceCount)
        return {};
    const PlaceIndex at{index};
    std::string name = FormatString(IDS_ACC_PLACE, {Words().Where(at), Words().Piece(CodeAt(at))});
    const Place place = PlaceOfIndex(at);
    if (AccessiblePlaceSelected(index))
        return FormatString(IDS_ACC_SELECTED_PLACE, {name});
    if (place.region == Region::Board && m_selection.m_pieceSelected == 1 &&
        m_legal[CellOfPlace(at)] == 1)
        return FormatString(IDS_ACC_DESTINATION, {name});
    return name;
}

CRect CTESUView::AccessiblePlaceRect(int index) const {
    if (index < 0 || index >= kPlaceCount)
        return {};
    return SlotSquare(OriginOfPlace(PlaceOfIndex(PlaceIndex{index})));
}

bool CTESUView::AccessiblePlaceSelected(int index) const {
    return index >= 0 && SelectedPlace(m_selection) == PlaceIndex{index};
}

std::string CTESUView::AccessibleWindowName() const {
    return LoadStringResource(IDS_ACC_VIEW);
}

// What was said last, or who is to move before anything was.
std::string CTESUView::AccessibleStatus() const {
    return m_spoken.empty() ? ToMoveText() : m_spoken;
}

std::string CTESUView::ToMoveText() const {
    if (m_turnState.m_gameOver == 1)
        return FormatString(IDS_ACC_GAME_OVER, {m_resultText});
    return FormatString(IDS_ACC_TO_MOVE,
                        {Words().Player(m_turnState.m_player), std::to_string(m_turnState.m_turn)});
}

bool CTESUView::Heard() const {
    return m_wordsAlwaysMade || AccessibilityActive();
}

void CTESUView::Say(std::string text) {
    m_spoken = std::move(text);
    AccessiblePlacesChanged();
    AccessibleFocusToStatus();
}

// "Player 1 Square b2 to b3, captures Player 2 Triangle", with a promotion and an arrival
// after it. A move that ends the game is said by the result box, with the result; the status
// line says the game is over once the box has closed.
void CTESUView::AnnounceMove(PieceCode mover, const Play& play, const MoveOutcome& outcome,
                             bool arrived) {
    if (!Heard())
        return;
    const SpokenWords& words = Words();
    std::string text =
        play.slot == kBoardMove
            ? FormatString(IDS_ACC_MOVE,
                           {words.Piece(mover), words.Square(play.from), words.Square(play.to)})
            : FormatString(IDS_ACC_DROP, {words.Piece(mover), words.Square(play.to)});
    if (outcome.capturedCode != 0)
        text = FormatString(IDS_ACC_CAPTURE, {text, words.Piece(outcome.capturedCode)});
    if (KindOf(outcome.placedCode) != KindOf(mover))
        text = FormatString(IDS_ACC_PROMOTION, {text, words.Kind(KindOf(outcome.placedCode))});
    if (arrived)
        text = FormatString(IDS_ACC_ARRIVAL, {text});
    m_lastMoveText = SaidBy(std::move(text));
    // The box's own text says the result; before it comes the move, and the reason where the
    // move does not say it.
    m_spoken = m_lastMoveText;
    switch (outcome.gameResult) {
    case GameResult::NoResult:
        Say(FormatString(IDS_ACC_STATUS, {m_lastMoveText, ToMoveText()}));
        return;
    case GameResult::Player1Wins:
    case GameResult::Player2Wins: {
        const int winner = outcome.gameResult == GameResult::Player1Wins ? 1 : 2;
        const bool captured = KindOf(outcome.capturedCode) == Ring;
        m_resultText = FormatString(captured ? IDS_ACC_WIN_CAPTURE : IDS_ACC_WIN_ARRIVAL,
                                    {words.Player(winner)});
        if (!captured)
            m_spoken = FormatString(IDS_ACC_BOX_ARRIVAL, {m_lastMoveText});
        break;
    }
    case GameResult::DrawnGame:
        m_resultText = FormatString(IDS_ACC_DRAW, {std::to_string(m_turnState.m_turn)});
        break;
    }
    AccessiblePlacesChanged();
}

// Said after a press by key that made no move or drop: what it selected or cancelled, or why
// nothing happened. `before` is the selection the press found.
void CTESUView::AnnouncePress(PlaceIndex place, const ViewSelection& before) {
    if (!Heard())
        return;
    const std::optional<PlaceIndex> selected = SelectedPlace(m_selection);
    if (selected && selected != SelectedPlace(before)) {
        Say(SelectionText(*selected));
        return;
    }
    if (!selected && before.m_pieceSelected == 1) {
        Say(LoadStringResource(IDS_ACC_CANCELLED));
        return;
    }
    const Place hit = PlaceOfIndex(place);
    const std::string& where = Words().Where(place);
    const PieceCode code = CodeAt(place);
    const std::string name = FormatString(IDS_ACC_PLACE, {where, Words().Piece(code)});
    if (hit.region != Region::Board) {
        const int owner = hit.region == Region::Hand1 ? 1 : 2;
        if (owner != m_turnState.m_player)
            Say(FormatString(IDS_ACC_NOT_YOUR_HAND, {Words().Player(owner)}));
        else
            Say(FormatString(IDS_ACC_NOTHING_THERE, {where}));
    } else if (place == selected) {
        Say(FormatString(IDS_ACC_ALREADY_SELECTED, {name}));
    } else if (selected) {
        Say(FormatString(IDS_ACC_NOT_DESTINATION, {where}));
    } else if (code != 0) {
        Say(FormatString(IDS_ACC_NOT_YOURS, {name}));
    } else {
        Say(FormatString(IDS_ACC_NOTHING_THERE, {where}));
    }
}

// "Square selected, 3 moves: d2, d3, d4", of the piece at that place.
std::string CTESUView::SelectionText(PlaceIndex place) const {
    int count = 0;
    const std::string squares = MarkedSquares(m_legal, count);
    std::string moves;
    if (count == 0)
        moves = LoadStringResource(IDS_ACC_NO_MOVES);
    else if (count == 1)
        moves = FormatString(IDS_ACC_ONE_MOVE, {squares});
    else
        moves = FormatString(IDS_ACC_MOVES, {std::to_string(count), squares});
    return FormatString(IDS_ACC_SELECTION, {Words().Kind(KindOf(CodeAt(place))), moves});
}

// "Player 1 pieces: Ring c1, Star b1. Player 1 hand: Square. Player 2 hand: empty".
std::string CTESUView::WhereText() const {
    const SpokenWords& words = Words();
    const int player = m_turnState.m_player;
    std::string pieces;
    for (int index = 0; index < kCells; ++index) {
        const PlaceIndex place{index};
        const PieceCode code = CodeAt(place);
        if (IsOwnPiece(code, player))
            pieces = Listed(pieces, FormatString(IDS_ACC_PIECE_AT,
                                                 {words.Kind(KindOf(code)), words.Where(place)}));
    }
    std::string text = FormatString(IDS_ACC_PIECES, {words.Player(player), pieces});
    for (int owner : {1, 2}) {
        std::string hand;
        const int first = kCells + (owner == 1 ? 0 : kHandSlots);
        for (int index = first; index < first + kHandSlots; ++index)
            if (const PieceCode code = CodeAt(PlaceIndex{index}); code != 0)
                hand = Listed(hand, words.Kind(KindOf(code)));
        if (hand.empty())
            hand = words.Piece(0);
        text = FormatString(IDS_ACC_STATUS,
                            {text, FormatString(IDS_ACC_HAND, {words.Player(owner), hand})});
    }
    return text;
}

// The screen reader's own keys, which change nothing on the screen.
void CTESUView::AnnounceLastMove() {
    if (Heard())
        Say(m_lastMoveText.empty() ? LoadStringResource(IDS_ACC_NO_MOVE_YET)
                                   : FormatString(IDS_ACC_LAST_MOVE, {m_lastMoveText}));
}

void CTESUView::AnnounceWhere() {
    if (Heard())
        Say(WhereText());
}

void CTESUView::AnnounceToMove() {
    if (Heard())
        Say(ToMoveText());
}

void CTESUView::AnnounceEdge() {
    if (Heard())
        Say(FormatString(IDS_ACC_EDGE, {AccessiblePlaceName(m_cursorPlace->Value())}));
}

void CTESUView::AnnounceCancel(bool cancelled) {
    if (Heard())
        Say(LoadStringResource(cancelled ? IDS_ACC_CANCELLED : IDS_ACC_NOTHING_SELECTED));
}

void CTESUView::AnnounceGameOver() {
    if (Heard())
        Say(ToMoveText());
}

void CTESUView::AnnounceMenu() {
    if (Heard())
        Say(LoadStringResource(IDS_ACC_MENU_OPENED));
}

void CTESUView::AnnounceMenuOpened(const std::string& items) {
    if (Heard())
        Say(FormatString(IDS_ACC_MENU_ITEMS_OPENED, {items}));
}

void CTESUView::AnnounceNewGame() {
    if (!Heard())
        return;
    Say(FormatString(IDS_ACC_NEW_GAME, {Words().Player(m_turnState.m_player)}));
}

} // namespace tesu
