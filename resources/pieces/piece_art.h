#pragma once

// Drawing of the fourteen piece images.

#include <QImage>

namespace tesu {

constexpr int kPieceImageSize = 80;

// The image of the piece of kind 1 (Ring) to 7 (Horse) and owner 1 or 2: an opaque
// kPieceImageSize square image with a dark one-pixel outline and an anti-aliased figure.
QImage DrawPieceImage(int kind, int owner);

} // namespace tesu
