/*
 * Converts boards, hands, marks, turn states and outcomes to text, so that a failed comparison
 * prints something a reader can picture, and builds boards and hands from such text. Board text
 * runs from the highest file to the lowest, the reverse of the file numbering, and BoardFromText
 * and BoardText must keep to the same direction. Malformed input is reported as a test failure,
 * and the parsers still return what they have read.
 */
#include "rules_text.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tesu::test {

Board BoardFromText(std::string_view text) {
    Board board{};
    std::istringstream in{std::string{text}};
    std::string token;
    int read = 0;
    while (in >> token) {
        if (token == "/") {
            continue;
        }
        EXPECT_LT(read, kCells) << "too many cells in board text";
        // The expectation above reports the surplus token but does not stop the function, so this
        // break keeps the write inside the board.
        if (read >= kCells) {
            break;
        }
        // The ninth token has read == 8: rank 8 / 5 = 1 and file 4 - 8 % 5 = 1.
        const int rank = read / kFiles;
        const int file = kFiles - 1 - read % kFiles;
        board[CellIndex(file, rank)] = token == "." ? 0 : static_cast<PieceCode>(std::stoi(token));
        ++read;
    }
    EXPECT_EQ(read, kCells) << "board text needs 25 cells";
    return board;
}

std::string BoardText(const Board& board) {
    std::string text;
    for (int rank = 0; rank < kRanks; ++rank) {
        for (int file = kFiles - 1; file >= 0; --file) {
            const PieceCode code = board[CellIndex(file, rank)];
            // An empty cell takes two characters, like a two-digit code, so the columns line up.
            text += code == 0 ? " ." : std::to_string(code);
            text += file == 0 ? "\n" : " ";
        }
    }
    return text;
}

Hand HandFromText(std::string_view text) {
    Hand hand{};
    std::istringstream in{std::string{text}};
    int slot = 0;
    char colon = 0;
    int code = 0;
    // Stream extraction skips white space, so "4:41 5:41" gives slot 4 with 41, then slot 5 with
    // 41. The loop ends at the first group that does not parse.
    while (in >> slot >> colon >> code) {
        EXPECT_EQ(colon, ':');
        EXPECT_TRUE(slot >= 0 && slot < kHandSlots) << "slot " << slot;
        if (slot >= 0 && slot < kHandSlots) {
            hand[slot] = static_cast<PieceCode>(code);
        }
    }
    return hand;
}

std::string HandText(const Hand& hand) {
    std::string text;
    for (int slot = 0; slot < kHandSlots; ++slot) {
        if (hand[slot] != 0) {
            text +=
                (text.empty() ? "" : " ") + std::to_string(slot) + ":" + std::to_string(hand[slot]);
        }
    }
    return text;
}

std::string MarksText(const Marks& marks) {
    std::string text;
    for (int i = 0; i < kCells; ++i) {
        if (marks[i] != 0) {
            // The separator depends on whether anything has been written yet, so the text has no
            // leading or trailing space.
            text += (text.empty() ? "(" : " (") + std::to_string(FileOf(i)) + "," +
                    std::to_string(RankOf(i)) + ")";
            if (marks[i] != 1) {
                text += "=" + std::to_string(marks[i]);
            }
        }
    }
    return text;
}

std::string StateText(const TurnState& state) {
    return "player " + std::to_string(state.m_player) + ", turn " + std::to_string(state.m_turn) +
           ", arrived " + std::to_string(state.m_kingArrived1) + "/" +
           std::to_string(state.m_kingArrived2) + ", over " + std::to_string(state.m_gameOver);
}

std::string OutcomeText(const MoveOutcome& outcome) {
    const char* result = "NoResult";
    switch (outcome.gameResult) {
    case GameResult::NoResult:
        break;
    case GameResult::Player1Wins:
        result = "Player1Wins";
        break;
    case GameResult::Player2Wins:
        result = "Player2Wins";
        break;
    case GameResult::DrawnGame:
        result = "DrawnGame";
        break;
    }
    return "captured " + std::to_string(outcome.capturedCode) + ", hand " +
           std::to_string(outcome.handPlayer) + " slot " + std::to_string(outcome.handSlot) +
           ", placed " + std::to_string(outcome.placedCode) + ", " + result;
}

} // namespace tesu::test
