#pragma once

// The keyboard's side of a window: which key presses become key messages, and how the
// keyboard cursor looks over the window's picture.

#include "platform/types/basic_types.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <array>

class QKeyEvent;
class QPainter;

namespace tesu {

// The virtual key of an unmodified press of the arrows, Return, Enter, Space, Escape,
// Backspace or a letter, or 0 for any other press, which Qt handles as before.
UINT KeyMessageOf(const QKeyEvent& event);

// The keyboard cursor is two bands along the inside of its rectangle, each this wide at one
// device pixel per pixel and scaled with the window: black outside, white inside it. Whatever
// lies around and beneath, one of the two differs from it at more than 3:1, and the black
// band always lies between the white one and the light frames and panels around a place.
constexpr int kCursorBand = 3;

// The four sides of the band of that width along the inside of rect, the inset-th band from
// its edge: top, left, right, bottom.
std::array<QRect, 4> CursorBandSides(const QRect& rect, int inset);
// The pixels the cursor covers.
QRegion KeyboardCursorArea(const QRect& rect);

// Paints the cursor with fills, in the painter's coordinates (scaled as the window is).
void PaintKeyboardCursor(QPainter& painter, const QRect& rect);
// Draws the cursor straight into a 32-bit image of one pixel per window pixel.
void DrawKeyboardCursor(QImage& image, const QRect& rect);

} // namespace tesu
