#pragma once

// Rows of 32-bit pixels filled and copied. Rows a few pixels wide, such as the sides of a frame,
// are written pixel by pixel: a vectorised fill or a library copy spends more on its set-up than
// on so few pixels.

#include <QRgb>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace tesu {

// Narrower than this, a row is written by the functions below.
constexpr int kNarrowRow = 8;

inline void FillRow(QRgb* row, int width, QRgb pixel) {
    switch (width) {
    case 7:
        row[6] = pixel;
        [[fallthrough]];
    case 6:
        row[5] = pixel;
        [[fallthrough]];
    case 5:
        row[4] = pixel;
        [[fallthrough]];
    case 4:
        row[3] = pixel;
        [[fallthrough]];
    case 3:
        row[2] = pixel;
        [[fallthrough]];
    case 2:
        row[1] = pixel;
        [[fallthrough]];
    case 1:
        row[0] = pixel;
        [[fallthrough]];
    case 0:
        break;
    default:
        std::fill_n(row, width, pixel);
    }
}

inline void CopyRow(QRgb* out, const QRgb* in, int width) {
    switch (width) {
    case 7:
        out[6] = in[6];
        [[fallthrough]];
    case 6:
        out[5] = in[5];
        [[fallthrough]];
    case 5:
        out[4] = in[4];
        [[fallthrough]];
    case 4:
        out[3] = in[3];
        [[fallthrough]];
    case 3:
        out[2] = in[2];
        [[fallthrough]];
    case 2:
        out[1] = in[1];
        [[fallthrough]];
    case 1:
        out[0] = in[0];
        [[fallthrough]];
    case 0:
        break;
    default:
        std::copy_n(in, width, out);
    }
}

// The loops over many narrow rows of one width, the width a constant so that each row is a
// few stores with no branch on it.
template <int W> void FillNarrowRowsOf(QRgb* row, qsizetype step, int height, QRgb pixel) {
    for (int y = 0; y < height; ++y, row += step)
        for (int x = 0; x < W; ++x)
            row[x] = pixel;
}

template <int W>
void CopyNarrowRowsOf(QRgb* out, qsizetype outStep, const QRgb* in, qsizetype inStep, int height) {
    for (int y = 0; y < height; ++y, out += outStep, in += inStep)
        for (int x = 0; x < W; ++x)
            out[x] = in[x];
}

template <int W> void FillNarrowPairOf(QRgb* row, qsizetype step, int height, int gap, QRgb pixel) {
    for (int y = 0; y < height; ++y, row += step)
        for (int x = 0; x < W; ++x) {
            row[x] = pixel;
            row[gap + x] = pixel;
        }
}

// The rows of a narrow rectangle, from its first pixel, step pixels apart: filled, or copied
// from rows of another image. A frame's sides are three pixels wide; other widths take the
// general loop.
inline void FillNarrowRows(QRgb* row, qsizetype step, int height, int width, QRgb pixel) {
    if (width == 3) {
        FillNarrowRowsOf<3>(row, step, height, pixel);
        return;
    }
    for (int y = 0; y < height; ++y, row += step)
        FillRow(row, width, pixel);
}

inline void CopyNarrowRows(QRgb* out, qsizetype outStep, const QRgb* in, qsizetype inStep,
                           int height, int width) {
    if (width == 3) {
        CopyNarrowRowsOf<3>(out, outStep, in, inStep, height);
        return;
    }
    for (int y = 0; y < height; ++y, out += outStep, in += inStep)
        CopyRow(out, in, width);
}

// The rows of a rectangle of any width copied from rows of another image: a narrow one pixel
// by pixel, a wide one a row at a time by the C library.
inline void CopyRows(QRgb* out, qsizetype outStep, const QRgb* in, qsizetype inStep, int height,
                     int width) {
    if (width < kNarrowRow) {
        CopyNarrowRows(out, outStep, in, inStep, height, width);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int y = 0; y < height; ++y, out += outStep, in += inStep)
        std::memcpy(out, in, bytes);
}

// Two narrow rectangles of the same rows and width, gap pixels apart, such as a frame's left
// and right sides, filled in one pass over the rows.
inline void FillNarrowPair(QRgb* row, qsizetype step, int height, int width, int gap, QRgb pixel) {
    if (width == 3) {
        FillNarrowPairOf<3>(row, step, height, gap, pixel);
        return;
    }
    FillNarrowRows(row, step, height, width, pixel);
    FillNarrowRows(row + gap, step, height, width, pixel);
}

} // namespace tesu
