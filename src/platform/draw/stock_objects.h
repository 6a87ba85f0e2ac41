#pragma once

// The objects a fresh device context holds before anything is selected into it. They can be
// selected back like any other object and are never deleted.

#include "platform/draw/gdi.h"

namespace tesu {

CPen* StockBlackPen();
CBrush* StockWhiteBrush();
// The empty bitmap a memory context holds until a real one is selected.
CBitmap* StockBitmap();

} // namespace tesu
