/*
 * Asks a rule for the wanted colour at each coordinate and turns the comparison into a gtest
 * result that counts the mismatches but describes just the first, in row order.
 */
#pragma once

// Compares every pixel of an image with what it should be.

#include <QImage>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace tesu::test {

using PixelRule = std::function<QRgb(int x, int y)>;

inline testing::AssertionResult MatchesEverywhere(const QImage& image, const PixelRule& expected) {
    int wrong = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque on both sides, so a rule may leave it out: 0x64C864
            // matches 0xFF64C864. An image with no pixels succeeds.
            const QRgb got = image.pixel(x, y) | 0xFF000000u;
            const QRgb want = expected(x, y) | 0xFF000000u;
            if (got == want)
                continue;
            if (wrong++ == 0)
                first = QStringLiteral("(%1, %2) is #%3, should be #%4")
                            .arg(x)
                            .arg(y)
                            .arg(got & 0xFFFFFF, 6, 16, QChar('0'))
                            .arg(want & 0xFFFFFF, 6, 16, QChar('0'));
        }
    }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ; first " << first.toStdString();
}

// Both ends belong to the range.
inline bool Within(int v, int low, int high) {
    return v >= low && v <= high;
}

} // namespace tesu::test
