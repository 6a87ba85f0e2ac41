/*
 * Builds the names a screen reader speaks and hands them out by reference. Players and kinds are
 * loaded first because piece and hand-slot texts are formatted from them, and squares come before
 * places because a board place copies its square.
 */
#include "view/spoken_words.h"

#include "platform/resource/resource.h"
#include "resources/language.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "rules/notation.h"

#include <QString>

namespace tesu {

using namespace layout;

// Made again when the language of the texts changes, as a test changes it between cases.
const SpokenWords& SpokenWords::Get() {
    static QString language = TextLanguage();
    static SpokenWords words;
    if (language != TextLanguage()) {
        language = TextLanguage();
        // Assigns into the same static object, so a reference handed out earlier reads the new
        // language's text from here on.
        words = SpokenWords();
    }
    return words;
}

SpokenWords::SpokenWords() {
    m_players = {LoadStringResource(IDS_PLAYER1_LABEL), LoadStringResource(IDS_PLAYER2_LABEL)};
    for (int kind = Ring; kind <= Horse; ++kind)
        m_kinds[static_cast<std::size_t>(kind)] =
            LoadStringResource(IDS_ACC_KIND_FIRST + static_cast<UINT>(kind - 1));
    m_pieces[0] = LoadStringResource(IDS_ACC_EMPTY);
    for (int kind = Ring; kind <= Horse; ++kind)
        for (int owner = 1; owner <= 2; ++owner)
            m_pieces[static_cast<std::size_t>(ImageIndexOf(MakeCode(kind, owner)) + 1)] =
                FormatString(IDS_ACC_PIECE, {Player(owner), Kind(kind)});
    for (int cell = 0; cell < kCells; ++cell)
        m_squares[static_cast<std::size_t>(cell)] = std::string(NameOfCell(cell).View());
    // Board cells come first, then both hands. The remainder restarts the count for each hand:
    // index kCells and index kCells + kHandSlots both give slot 0 + 1 = 1.
    for (int index = 0; index < kPlaceCount; ++index) {
        const Place place = PlaceOfIndex(PlaceIndex{index});
        std::string& where = m_places[static_cast<std::size_t>(index)];
        if (place.region == Region::Board)
            where = Square(CellOfPlace(PlaceIndex{index}));
        else
            where = FormatString(IDS_ACC_SLOT, {Player(place.region == Region::Hand1 ? 1 : 2),
                                                std::to_string((index - kCells) % kHandSlots + 1)});
    }
}

const std::string& SpokenWords::Kind(int kind) const {
    // A kind outside Ring to Horse reads as Ring, which keeps the index in range.
    return m_kinds[static_cast<std::size_t>(kind >= Ring && kind <= Horse ? kind : Ring)];
}

const std::string& SpokenWords::Piece(PieceCode code) const {
    // A code that is no piece gives entry 0, the text for empty.
    return m_pieces[IsPieceCode(code) ? static_cast<std::size_t>(ImageIndexOf(code) + 1) : 0];
}

const std::string& SpokenWords::Where(PlaceIndex place) const {
    // Not range-checked: the index must be from 0 to kPlaceCount - 1.
    return m_places[static_cast<std::size_t>(place.Value())];
}

const std::string& SpokenWords::Square(int cell) const {
    return m_squares[static_cast<std::size_t>(cell)];
}

} // namespace tesu
