#pragma once

// The keyboard's side of a window: which key presses become key messages, and how the
// keyboard cursor is painted over the window's picture.

#include "platform/gdi.h"

#include <QRect>

class QKeyEvent;
class QPainter;

namespace tesu {

// The virtual key of a press the window takes as a key message (the arrows, Return, Enter,
// Space, Escape, Backspace and H, unmodified), or 0 for any other press, which Qt handles as
// before.
UINT KeyMessageOf(const QKeyEvent& event);

// Black and white dashes in turn, two pixels wide, along the inside of rect: one of the two
// stands out on any colour beneath.
void PaintKeyboardCursor(QPainter& painter, const QRect& rect);

} // namespace tesu
