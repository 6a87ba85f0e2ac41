#pragma once

// The one notation a person reads a place or a play in: squares a1 to e5 seen from player 1's
// side (file a at player 1's left, which is the screen's left; rank 1 player 1's home rank, at
// the bottom), a board move as its two squares ("b2b3", a promotion not written) and a drop as
// the piece's letter, '*' and its square ("T*c3").

#include "rules/plays.h"

#include <string_view>

namespace tesu {

// The letters of the kinds: R Ring, S Square, X Star, D Disk, T Triangle, C Circled Triangle,
// H Horse; '?' for no kind.
constexpr char KindLetter(int kind) {
    constexpr std::string_view kLetters = "?RSXDTCH";
    return kind >= Ring && kind <= Horse ? kLetters[static_cast<std::size_t>(kind)] : '?';
}

// The kind a letter stands for, in either case; 0 for none.
constexpr int KindOfLetter(char letter) {
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (int kind = Ring; kind <= Horse; ++kind) {
        if (KindLetter(kind) == upper) {
            return kind;
        }
    }
    return 0;
}

// File 0 is the rightmost column as drawn and rank 0 the top row, so both count backwards.
constexpr char FileLetter(int file) {
    return static_cast<char>('a' + (kFiles - 1 - file));
}
constexpr char RankDigit(int rank) {
    return static_cast<char>('1' + (kRanks - 1 - rank));
}

// A square's two characters, e.g. "c1" for player 1's Ring at the start.
struct SquareName {
    char text[3];
    constexpr std::string_view View() const { return {text, 2}; }
};

constexpr SquareName NameOfCell(int cell) {
    return {{FileLetter(FileOf(cell)), RankDigit(RankOf(cell)), '\0'}};
}

// The cell a square's name stands for; -1 unless the text is exactly a name, lower case.
constexpr int CellOfName(std::string_view name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] >= 'a' + kFiles || name[1] < '1' ||
        name[1] >= '1' + kRanks) {
        return -1;
    }
    return CellIndex(kFiles - 1 - (name[0] - 'a'), kRanks - 1 - (name[1] - '1'));
}

// A play's text: "b2b3" or "T*c3".
struct PlayText {
    char text[5];
    constexpr std::string_view View() const { return {text, 4}; }
};

// The play's text in `position`, before it is made: a drop is named by the kind in its slot.
constexpr PlayText TextOfPlay(const Position& position, int player, const Play& play) {
    const SquareName to = NameOfCell(play.to);
    if (play.slot == kBoardMove) {
        const SquareName from = NameOfCell(play.from);
        return {{from.text[0], from.text[1], to.text[0], to.text[1], '\0'}};
    }
    const PieceCode code = HandOf(position, player)[static_cast<std::size_t>(play.slot)];
    return {{KindLetter(KindOf(code)), '*', to.text[0], to.text[1], '\0'}};
}

// The legal play of the side to move that `text` names, or false. A drop takes the first slot
// of the hand that holds the named kind, so each kind has one drop per empty cell.
inline bool ParsePlay(const Position& position, const TurnState& state, std::string_view text,
                      Play& play) {
    if (text.size() != 4) {
        return false;
    }
    int slot = kBoardMove;
    int from = 0;
    const int to = CellOfName(text.substr(2));
    if (to < 0) {
        return false;
    }
    if (text[1] == '*') {
        const int kind = KindOfLetter(text[0]);
        if (kind == 0 || text[0] < 'A' || text[0] > 'Z') {
            return false;
        }
        const Hand& hand = HandOf(position, state.m_player);
        for (int s = 0; s < kHandSlots && slot == kBoardMove; ++s) {
            if (hand[static_cast<std::size_t>(s)] != 0 &&
                KindOf(hand[static_cast<std::size_t>(s)]) == kind) {
                slot = s;
            }
        }
        if (slot == kBoardMove) {
            return false;
        }
    } else {
        from = CellOfName(text.substr(0, 2));
        if (from < 0) {
            return false;
        }
    }
    const Play wanted{static_cast<std::int8_t>(slot), static_cast<std::int8_t>(from),
                      static_cast<std::int8_t>(to)};
    bool legal = false;
    ForEachPlay(position, state,
                [&](const Play& candidate) { legal = legal || candidate == wanted; });
    if (legal) {
        play = wanted;
    }
    return legal;
}

} // namespace tesu
