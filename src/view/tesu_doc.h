#pragma once

#include "platform/window/docview.h"
#include "rules/position.h"

namespace tesu {

// The game's document: the board and both hands (m_board, m_hand1, m_hand2 of Position),
// nothing else. The game is never stored in a file.
class CTESUDoc : public CDocument, public Position {
public:
    // Sets up the initial position.
    CTESUDoc() { ResetPosition(); }

    // Writes the initial position and empties both hands.
    void ResetPosition() { tesu::ResetPosition(*this); }
};

} // namespace tesu
