#include "platform/bmp_pixels.h"

#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace tesu {

namespace {

constexpr qint64 kFileHeader = 14;
constexpr qint64 kInfoHeader = 40;
constexpr std::int32_t kMostPixels = 1 << 14; // per side; the program's own are 80

std::uint32_t Little(const uchar* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

} // namespace

QImage Rgb32FromPlainBitmap(const uchar* data, qint64 size) {
    if (data == nullptr || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M')
        return {};
    const std::uint32_t offset = Little(data + 10, 4);
    const std::uint32_t infoSize = Little(data + 14, 4);
    const auto width = static_cast<std::int32_t>(Little(data + 18, 4));
    const auto height = static_cast<std::int32_t>(Little(data + 22, 4));
    const std::uint32_t planes = Little(data + 26, 2);
    const std::uint32_t bits = Little(data + 28, 2);
    const std::uint32_t compression = Little(data + 30, 4);
    if (infoSize < kInfoHeader || planes != 1 || bits != 24 || compression != 0 || width <= 0 ||
        width > kMostPixels || height == 0 || std::abs(height) > kMostPixels)
        return {};
    const int rows = std::abs(height);
    const qint64 stride = (static_cast<qint64>(width) * 3 + 3) / 4 * 4;
    if (offset < kFileHeader + infoSize || offset + stride * rows > size)
        return {};

    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const bool topDown = height < 0;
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
