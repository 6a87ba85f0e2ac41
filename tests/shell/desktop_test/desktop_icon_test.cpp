#include "resources/rgba_image.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace tesu {
namespace {

// An opaque pixel whose channels stray from the colour drawn by at most tolerance.
bool Near(QRgb pixel, QColor expected, int tolerance = 8) {
    const QColor actual = QColor::fromRgba(pixel);
    return qAbs(actual.red() - expected.red()) <= tolerance &&
           qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance && qAlpha(pixel) == 255;
}

// A point of the 256-unit drawing, at the scale of an icon of that size.
QPoint At(int size, int x, int y) {
    return {x * size / 256, y * size / 256};
}

const QColor kBoard("#e9c27a");
const QColor kFrame("#2e7d32");

void ExpectTheBoardMotif(const QImage& icon, int size) {
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0) << size;
    // At 16 pixels the grid lines, a third of a pixel wide, tint every cell.
    EXPECT_TRUE(Near(icon.pixel(At(size, 128, 128)), kBoard, size < 32 ? 32 : 8)) << size;
    EXPECT_TRUE(Near(icon.pixel(At(size, 20, 128)), kFrame)) << size;
}

TEST(ApplicationIcon, ShowsTheBoardInEveryInstalledSize) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral(TESU_ICON_DIR "/%1.png").arg(size));
        ExpectTheBoardMotif(icon, size);
    }
}

QString WindowIcon(int size) {
    return QStringLiteral(":/icons/window/%1.rgba").arg(size);
}

// Stored as rows the program copies, each size exactly the installed icon's pixels.
TEST(ApplicationIcon, IsBuiltIntoTheProgramSmallForTheWindow) {
    for (int size : {16, 32, 48}) {
        const QImage icon = ReadRgbaImage(WindowIcon(size), QSize(size, size));
        ExpectTheBoardMotif(icon, size);
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
                  QImage(QStringLiteral(TESU_ICON_DIR "/%1.png").arg(size))
                      .convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

// Rows that are not exactly those of the size asked for, or no resource, give no picture.
TEST(ApplicationIcon, StoredRowsOfAnotherSizeGiveNothing) {
    const struct {
        QString path;
        QSize size;
    } cases[] = {
        {WindowIcon(16), {16, 15}},   {WindowIcon(16), {15, 16}},
        {WindowIcon(16), {32, 32}},   {WindowIcon(16), {0, 0}},
        {WindowIcon(16), {-16, -16}}, {QStringLiteral(":/icons/window/none.rgba"), {16, 16}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ReadRgbaImage(c.path, c.size).isNull())
            << c.path.toStdString() << " " << c.size.width() << " x " << c.size.height();
}

TEST(ApplicationIcon, IsBuiltIntoTheProgram) {
    const QImage icon(QStringLiteral(":/icons/tesu.png"));
    ExpectTheBoardMotif(icon, 256);
    // A piece of each side: the red ring near the bottom, the blue triangle at the top.
    EXPECT_TRUE(Near(icon.pixel(140, 201), QColor("#c62828")));
    EXPECT_TRUE(Near(icon.pixel(128, 60), QColor("#1565c0")));
}

} // namespace
} // namespace tesu
