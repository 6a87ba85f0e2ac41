#include "platform/draw/bmp_pixels.h"

#include "platform/draw/bmp_header.h"

#include <QtEndian>
#include <optional>

namespace tesu {

QImage Rgb32FromPlainBitmap(const uchar* data, qint64 size) {
    const std::optional<BmpHeader> header = ReadBmpHeader(data, size);
    if (!header || header->bitCount != 24 || header->bitFields)
        return {};
    const auto width = static_cast<int>(header->width);
    const auto rows = static_cast<int>(header->rows);
    const qint64 stride = header->rowBytes;
    const qint64 offset = header->pixelOffset;

    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const bool topDown = header->topDown;
    for (int y = 0; y < rows; ++y) {
        const uchar* in = data + offset + stride * (topDown ? y : rows - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
        // Four pixels are three little-endian words of blue, green and red bytes.
        for (; x + 4 <= width; x += 4, in += 12) {
            const quint32 a = qFromLittleEndian<quint32>(in);
            const quint32 b = qFromLittleEndian<quint32>(in + 4);
            const quint32 c = qFromLittleEndian<quint32>(in + 8);
            out[x] = 0xFF000000u | a;
            out[x + 1] = 0xFF000000u | (a >> 24) | (b << 8);
            out[x + 2] = 0xFF000000u | (b >> 16) | (c << 16);
            out[x + 3] = 0xFF000000u | (c >> 8);
        }
        for (; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | (QRgb(in[2]) << 16) | (QRgb(in[1]) << 8) | in[0];
    }
    return image;
}

} // namespace tesu
