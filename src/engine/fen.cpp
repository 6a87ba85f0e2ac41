/*
 * Turns the one-line text of a game into its board, hands and turn state, and back. ReadFen gives
 * the text to a Reader, which fills a Game of its own field by field and stops at the first fault;
 * the caller's game is assigned only once every check has passed. The order of the fields matters:
 * the hands are counted on top of the pieces the board already used, and the arrival looks for a
 * Ring on the board just read. WriteFen goes the other way with the same order of cells and hand
 * kinds.
 */
#include "engine/fen.h"

#include "engine/words.h"
#include "rules/notation.h"

#include <array>
#include <cctype>
#include <utility>

namespace tesu::engine {

namespace {

constexpr std::size_t kFields = 5;
// The kinds a hand holds, in the order a FEN writes them.
constexpr int kHandKinds[] = {Square, Star, Disk, Horse, Triangle};

// How many pieces of each kind the game has, both sides together; a Circled Triangle counts
// as the Triangle it was.
constexpr int PiecesOfKind(int kind) {
    // The limit is for both sides together because a capture changes a piece's owner: one player
    // may have both Stars, but a third Star anywhere is refused.
    return kind == Triangle ? 4 : 2;
}
constexpr int CountedKind(int kind) {
    return kind == CircledTriangle ? Triangle : kind;
}

// The cell of the FEN's row (0 for rank 5) and column (0 for file a), by its square's name.
int CellAt(int row, int column) {
    // Row 0, column 0 makes "a5" and row 4, column 4 makes "e1"; going by name keeps the FEN's
    // order apart from the board's own cell numbering.
    const char name[] = {static_cast<char>('a' + column), static_cast<char>('0' + kRanks - row)};
    return CellOfName({name, 2});
}

char LetterOf(PieceCode code) {
    const char letter = KindLetter(KindOf(code));
    return OwnerOf(code) == 1 ? letter : static_cast<char>(std::tolower(letter));
}

// Serves one FEN: the counts start at zero and are never reset, so a second text needs a new
// Reader. After a failure `game` may be half filled.
struct Reader {
    Game game;
    // Pieces of each kind so far, by CountedKind, and Rings by owner.
    std::array<int, Horse + 1> pieces{};
    std::array<int, 3> rings{};
    std::string error;

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Called for each piece on the board and in the hands, so both share one total: two T and two
    // C on the board leave no room for a T in a hand, which would be the fifth.
    bool Count(int kind, int owner) {
        if (kind == Ring) {
            if (++rings[static_cast<std::size_t>(owner)] > 1) {
                return Fail("player " + std::to_string(owner) + " has two Rings");
            }
        } else if (++pieces[static_cast<std::size_t>(CountedKind(kind))] >
                   PiecesOfKind(CountedKind(kind))) {
            return Fail(std::string("more pieces of kind ") + KindLetter(CountedKind(kind)) +
                        " than the game has");
        }
        return true;
    }

    bool Board(std::string_view board) {
        int row = 0;
        int column = 0;
        for (const char c : board) {
            if (c == '/') {
                // A slash closes a full rank and must have another to follow, so a short rank and
                // a sixth rank both end here.
                if (column != kFiles || row == kRanks - 1) {
                    return Fail("the board needs 5 ranks of 5 files");
                }
                ++row;
                column = 0;
            } else if (c >= '1' && c <= '0' + kFiles) {
                // Digits add up, so "23" fills a rank as "5" does; the sum is checked at once,
                // before a piece could be placed past file e.
                column += c - '0';
                if (column > kFiles) {
                    return Fail("the board needs 5 ranks of 5 files");
                }
            } else {
                const int kind = KindOfLetter(c);
                if (kind == 0) {
                    return Fail(std::string("'") + c + "' is no piece");
                }
                if (column == kFiles) {
                    return Fail("the board needs 5 ranks of 5 files");
                }
                const int owner = std::isupper(static_cast<unsigned char>(c)) ? 1 : 2;
                if (!Count(kind, owner)) {
                    return false;
                }
                game.position.m_board[static_cast<std::size_t>(CellAt(row, column++))] =
                    MakeCode(kind, owner);
            }
        }
        // The last rank has no slash after it, so its width and the number of ranks are checked
        // here.
        if (row != kRanks - 1 || column != kFiles) {
            return Fail("the board needs 5 ranks of 5 files");
        }
        return true;
    }

    bool Hands(std::string_view hands) {
        if (hands == "-") {
            return true;
        }
        // Tallied first and placed afterwards in kHandKinds order, so "TS" and "ST" end up in the
        // same slots.
        std::array<std::array<int, Horse + 1>, 3> held{};
        for (const char c : hands) {
            const int kind = KindOfLetter(c);
            if (kind == Ring || kind == CircledTriangle) {
                return Fail("R and C never stand in a hand");
            }
            if (kind == 0) {
                return Fail(std::string("'") + c + "' is no piece for a hand");
            }
            const int owner = std::isupper(static_cast<unsigned char>(c)) ? 1 : 2;
            if (!Count(kind, owner)) {
                return false;
            }
            ++held[static_cast<std::size_t>(owner)][static_cast<std::size_t>(kind)];
        }
        // The counts are within the game's, so every kind finds a free slot of its own.
        for (int owner = 1; owner <= 2; ++owner) {
            for (const int kind : kHandKinds) {
                for (int n = 0;
                     n < held[static_cast<std::size_t>(owner)][static_cast<std::size_t>(kind)];
                     ++n) {
                    // PlaceCaptured is given the code the piece had when captured, which is the
                    // opponent's: an S held by player 1 goes in as player 2's Square.
                    PlaceCaptured(game.position, MakeCode(kind, owner == 1 ? 2 : 1));
                }
            }
        }
        return true;
    }

    // The side whose Ring awaits the next board move; its Ring must stand on its far rank.
    bool Arrival(std::string_view arrival) {
        if (arrival == "-") {
            return true;
        }
        if (arrival != "1" && arrival != "2") {
            return Fail("the arrival is -, 1 or 2");
        }
        const int owner = arrival[0] - '0';
        const int farRow = owner == 1 ? 0 : kRanks - 1;
        bool there = false;
        for (int column = 0; column < kFiles; ++column) {
            there =
                there || game.position.m_board[static_cast<std::size_t>(CellAt(farRow, column))] ==
                             MakeCode(Ring, owner);
        }
        if (!there) {
            return Fail("player " + std::string(arrival) + "'s Ring is not on its far rank");
        }
        (owner == 1 ? game.state.m_kingArrived1 : game.state.m_kingArrived2) = 1;
        return true;
    }

    bool Turn(std::string_view turn) {
        int value = 0;
        for (const char c : turn) {
            // The test on value comes before the next digit is added, so value stays at 3009 or
            // less and a long run of digits cannot overflow it. "3000" passes the loop and is
            // refused after it.
            if (c < '0' || c > '9' || value > kDrawTurn) {
                return Fail("the turn is a number from 1 to 300");
            }
            value = 10 * value + (c - '0');
        }
        if (turn.empty() || turn[0] == '0' || value > kDrawTurn) {
            return Fail("the turn is a number from 1 to 300");
        }
        game.state.m_turn = value;
        return true;
    }

    bool Read(std::string_view text) {
        const std::vector<std::string_view> fields = SplitWords(text);
        if (fields.size() != kFields) {
            return Fail("a FEN has 5 fields: board, side, hands, arrival and turn");
        }
        if (!Board(fields[0])) {
            return false;
        }
        if (fields[1] != "1" && fields[1] != "2") {
            return Fail("the side to move is 1 or 2");
        }
        game.state.m_player = fields[1][0] - '0';
        if (!Hands(fields[2]) || !Arrival(fields[3]) || !Turn(fields[4])) {
            return false;
        }
        // Count has already refused a second Ring for either side, so the sum is 0, 1 or 2.
        if (rings[1] + rings[2] == 0) {
            return Fail("neither side has its Ring");
        }
        // A captured Ring ended the game, and so did the counter reaching 300.
        if (rings[1] + rings[2] == 1 || game.state.m_turn == kDrawTurn) {
            game.state.m_gameOver = 1;
        }
        return true;
    }
};

} // namespace

Game StartGame() {
    Game game;
    ResetPosition(game.position);
    ResetTurnState(game.state);
    return game;
}

bool ReadFen(std::string_view text, Game& game, std::string& error) {
    Reader reader;
    if (!reader.Read(text)) {
        error = std::move(reader.error);
        return false;
    }
    game = reader.game;
    return true;
}

std::string WriteFen(const Game& game) {
    std::string fen;
    for (int row = 0; row < kRanks; ++row) {
        int empty = 0;
        for (int column = 0; column < kFiles; ++column) {
            const PieceCode code =
                game.position.m_board[static_cast<std::size_t>(CellAt(row, column))];
            if (code == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) {
                fen += static_cast<char>('0' + empty);
                empty = 0;
            }
            fen += LetterOf(code);
        }
        // A run of empty cells that reaches file e has no piece after it to write it out.
        if (empty > 0) {
            fen += static_cast<char>('0' + empty);
        }
        fen += row + 1 < kRanks ? '/' : ' ';
    }
    fen += static_cast<char>('0' + game.state.m_player);
    fen += ' ';
    const std::size_t handsAt = fen.size();
    for (int owner = 1; owner <= 2; ++owner) {
        for (const int kind : kHandKinds) {
            for (const PieceCode code : HandOf(game.position, owner)) {
                if (code != 0 && KindOf(code) == kind) {
                    // The case comes from the owner in the slot's code, so a piece in hand must
                    // already carry its holder as owner.
                    fen += LetterOf(code);
                }
            }
        }
    }
    // Both hands are empty: the dash keeps the field count at five, which Read insists on.
    if (fen.size() == handsAt) {
        fen += '-';
    }
    fen += game.state.m_kingArrived1 != 0 ? " 1 " : game.state.m_kingArrived2 != 0 ? " 2 " : " - ";
    fen += std::to_string(game.state.m_turn);
    return fen;
}

} // namespace tesu::engine
