#pragma once

// The pixels of a plain bitmap file, read straight from its bytes: 24 bits per pixel, no
// compression, rows top-down or bottom-up. This is how the program stores its own bitmaps,
// so that loading one is a copy of its rows.

#include <QImage>

namespace tesu {

// The bitmap as a 32-bit image; a null image for any other kind of file, or one cut short.
QImage Rgb32FromPlainBitmap(const uchar* data, qint64 size);

} // namespace tesu
