#pragma once

// Pictures drawn at build time and stored as their rows of premultiplied RGBA bytes, with no
// header and no compression, so that the program reads one at start with a copy of its rows,
// neither decoding a file nor drawing.

#include <QImage>
#include <QSize>
#include <QString>

namespace tesu {

// Writes image's pixels to path; false when the file cannot be written.
bool WriteRgbaImage(const QImage& image, const QString& path);

// The picture of the given size stored uncompressed at resourcePath; a null image when there
// is none, or when its bytes are not exactly those of that size.
QImage ReadRgbaImage(const QString& resourcePath, QSize size);

} // namespace tesu
