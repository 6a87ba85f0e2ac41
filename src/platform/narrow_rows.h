#pragma once

// Rows a few pixels wide, such as the sides of a frame, written pixel by pixel: a vectorised
// fill or a library copy spends more on its set-up than on so few pixels.

#include <QRgb>
#include <algorithm>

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

} // namespace tesu
