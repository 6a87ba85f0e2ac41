#include "platform/draw/bmp_pixels.h"

#include "platform/draw/bmp_header.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tesu {

namespace {

#if defined(__x86_64__)
// Four pixels from one 16-byte load, the first 12 bytes of it, put into place by one shuffle;
// the pixels converted, fewer than width where a load would reach past the last readable byte.
__attribute__((target("ssse3"))) int ConvertFours(const uchar* in, QRgb* out, int width,
                                                  qint64 readable) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const qint64 loads = readable < 16 ? 0 : (readable - 16) / 12 + 1;
    const int fours = static_cast<int>(std::min<qint64>(width / 4, loads));
    for (int i = 0; i < fours; ++i, in += 12, out += 4) {
        const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_or_si128(_mm_shuffle_epi8(bgr, spread), opaque));
    }
    return 4 * fours;
}

bool HasShuffle() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#else
int ConvertFours(const uchar*, QRgb*, int, qint64) {
    return 0;
}
bool HasShuffle() {
    return false;
}
#endif

} // namespace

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
    const bool shuffle = HasShuffle();
    // The image's rows are found once: asked for each row, Qt checks the image is not shared.
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = 0; y < rows; ++y) {
        const uchar* in = data + offset + stride * (topDown ? y : rows - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(bits + bytesPerLine * y);
        int x = shuffle ? ConvertFours(in, out, width, data + size - in) : 0;
        in += 3 * x;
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
