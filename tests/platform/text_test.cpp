// Text: one line from the rectangle's top-left, clipped, on an opaque background, in exactly
// two colours.

#include "platform/draw/dc.h"
#include "platform/draw/text_ink.h"
#include "support/pixel_match.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tesu {
namespace {

using test::MatchesEverywhere;

// A blue that no test here draws with, so a pixel that still has it was not painted.
constexpr QRgb kUntouched = 0xFF0000C8;

QImage Canvas() {
    QImage image(320, 60, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// The bounding box of the pixels that differ, grown one pixel at a time from a null rectangle. It
// stays null if nothing changed, and unchanged pixels inside the box are part of it.
QRect ChangedArea(const QImage& image, const QImage& before) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

QRect ChangedArea(const QImage& image) {
    return ChangedArea(image, Canvas());
}

// The alpha bits are set so that only red, green and blue count. QRect's right and bottom are the
// last pixels inside, hence the <= in both loops.
QSet<QRgb> ColoursIn(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

struct TextCase {
    const char* name;
    std::function<void(CDC&)> prepare;
    QRgb background;
    QRgb glyphs;
};

// googletest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TextColours : public testing::TestWithParam<TextCase> {};

// The background covers whole glyph cells from the top-left, trailing blanks included.
TEST_P(TextColours, GlyphCellsAreOpaqueInTheContextColours) {
    const TextCase& c = GetParam();
    QImage image = Canvas();
    CDC dc(&image);
    c.prepare(dc);
    // Taken after prepare, which may itself paint: AfterSolidFill sets a pixel at (0, 59) that
    // must not count as part of the text.
    const QImage prepared = image.copy();
    CRect rect{20, 10, 300, 50};
    const int lineHeight = dc.DrawText("Player 1 turn  ", &rect);

    const QRect changed = ChangedArea(image, prepared);
    EXPECT_EQ(changed.topLeft(), QPoint(20, 10));
    EXPECT_EQ(changed.height(), lineHeight);
    EXPECT_GT(lineHeight, 8);
    // Equality of the sets asks for two things: both colours occur, and no blended third one does,
    // as smoothed glyph edges would bring.
    EXPECT_EQ(ColoursIn(image, changed), (QSet<QRgb>{c.background, c.glyphs}));

    QImage withoutBlanks = Canvas();
    CDC other(&withoutBlanks);
    c.prepare(other);
    other.DrawText("Player 1 turn", &rect);
    // The two trailing blanks have to widen the painted area, though they have no ink of their
    // own.
    EXPECT_GT(changed.width(), ChangedArea(withoutBlanks, prepared).width());
}

const TextCase kTextCases[] = {
    {"FreshContext", [](CDC&) {}, 0xFFFFFFFF, 0xFF000000},
    // A solid fill elsewhere still leaves its colour behind the next text.
    {"AfterSolidFill", [](CDC& dc) { dc.FillSolidRect(0, 59, 1, 1, RGB(100, 200, 100)); },
     qRgb(100, 200, 100), 0xFF000000},
    {"ChosenColours",
     [](CDC& dc) {
         dc.SetBkColor(RGB(255, 255, 0));
         dc.SetTextColor(RGB(255, 0, 0));
     },
     qRgb(255, 255, 0), qRgb(255, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(DrawText, TextColours, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             // The name becomes part of the test's name, where googletest takes
                             // only letters, digits and underscores.
                             return info.param.name;
                         });

TEST(DrawText, IsClippedToTheRectangle) {
    QImage image = Canvas();
    CDC dc(&image);
    CRect rect{10, 10, 40, 15};
    dc.DrawText("Player 2 turn  ", &rect);
    // Right and bottom are exclusive: 10 to 40 and 10 to 15 give 30 by 5 pixels, filled to the
    // edges because the text is larger than that.
    EXPECT_EQ(ChangedArea(image), QRect(10, 10, 30, 5));
}

// The side-to-move texts are drawn over each other without an erase.
TEST(DrawText, ReplacesAnEqualTextBeneath) {
    QImage direct = Canvas();
    CDC first(&direct);
    CRect rect{20, 10, 300, 50};
    first.DrawText("Player 1 turn  ", &rect);

    QImage overdrawn = Canvas();
    CDC second(&overdrawn);
    second.DrawText("Player 2 turn  ", &rect);
    // Without a visible difference between the two texts, the comparison below would prove
    // nothing.
    ASSERT_NE(overdrawn, direct);
    second.DrawText("Player 1 turn  ", &rect);
    EXPECT_TRUE(MatchesEverywhere(overdrawn, [&](int x, int y) { return direct.pixel(x, y); }));
}

// The label's rectangle is 70 by 20 pixels. If it cut off part of the text, the draw into the much
// larger rectangle would give another image.
TEST(DrawText, FitsTheGameLabels) {
    QImage image = Canvas();
    CDC dc(&image);
    dc.FillSolidRect(0, 0, 320, 60, RGB(100, 200, 100));
    CRect label{4, 4, 74, 24};
    dc.DrawText("Player 2", &label);
    QImage unclipped = Canvas();
    CDC wide(&unclipped);
    wide.FillSolidRect(0, 0, 320, 60, RGB(100, 200, 100));
    CRect everything{4, 4, 320, 60};
    wide.DrawText("Player 2", &everything);
    EXPECT_EQ(image, unclipped);
}

// A number set digit by digit beside the rest of its line gives the pixels of the whole line,
// for every turn of a game and past it, with the pieces' ink clipped and set apart as one.
TEST(DrawText, PiecesMatchTheWholeLine) {
    // Beside turns 1 to 300 these bring in a minus sign and numbers of four and five digits.
    std::vector<int> turns{-7, 1000, 12345};
    for (int turn = 1; turn <= 300; ++turn)
        turns.push_back(turn);
    // The second rectangle, 35 by 8 pixels, cuts through the text, so clipping is compared as
    // well.
    const CRect rects[] = {{20, 10, 300, 50}, {12, 3, 47, 11}};
    for (const CRect& rect : rects)
        for (int turn : turns) {
            const std::string number = std::to_string(turn);
            const std::string whole = number + " turn";
            QImage expected = Canvas();
            CDC direct(&expected);
            CRect box = rect;
            direct.DrawText(whole, &box);

            // Turn 12 becomes "", "1", "2", " turn"; the empty first piece must add nothing. The
            // digit pieces are views into number, which has to outlive the draw.
            std::vector<std::string_view> pieces{""};
            for (std::size_t i = 0; i < number.size(); ++i)
                pieces.push_back(std::string_view(number).substr(i, 1));
            pieces.push_back(" turn");
            QImage image = Canvas();
            CDC dc(&image);
            box = rect;
            dc.DrawText(pieces, &box);
            EXPECT_TRUE(
                MatchesEverywhere(image, [&](int x, int y) { return expected.pixel(x, y); }))
                << whole << " in " << rect.left << "," << rect.top;
            EXPECT_EQ(dc.DrawnArea(), direct.DrawnArea()) << whole;
        }
}

struct LineCase {
    const char* name;
    const char* text;
    CRect rect;
    COLORREF background;
    COLORREF glyphs;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class TextAsPainted : public testing::TestWithParam<LineCase> {};

// Whatever the context keeps of a line between draws, the pixels are those Qt's painter gives
// the same line in the same font: the background over the glyph cells, then the glyphs, both
// clipped to the rectangle.
TEST_P(TextAsPainted, MatchesQtsPainterPixelForPixel) {
    const LineCase& c = GetParam();
    // QRect's corner is the last pixel inside and CRect's lies one past it, hence the - 1.
    const QRect box(QPoint(c.rect.left, c.rect.top), QPoint(c.rect.right - 1, c.rect.bottom - 1));
    const auto colour = [](COLORREF v) { return QColor(GetRValue(v), GetGValue(v), GetBValue(v)); };
    QImage expected = Canvas();
    {
        // The painter must be finished before the image is compared, so it lives in a block of its
        // own.
        QPainter painter(&expected);
        painter.setClipRect(box);
        const QString text = QString::fromUtf8(c.text);
        // The advance width counts trailing blanks, which a box around the ink alone would leave
        // out.
        painter.fillRect(
            QRect(box.topLeft(),
                  QSize(QFontMetrics(TextFont()).horizontalAdvance(text), TextLineHeight())),
            colour(c.background));
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(TextFont());
        painter.setPen(colour(c.glyphs));
        // This rectangle is far larger than the lines, so that only the clip rectangle cuts them.
        painter.drawText(QRect(box.topLeft(), QSize(1000, 100)), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }
    // The second pass draws the same line into a new image through a new context, so a result that
    // depends on something kept from the first pass would show.
    for (int pass = 0; pass < 2; ++pass) {
        QImage image = Canvas();
        CDC dc(&image);
        dc.SetBkColor(c.background);
        dc.SetTextColor(c.glyphs);
        CRect rect = c.rect;
        dc.DrawText(c.text, &rect);
        EXPECT_TRUE(MatchesEverywhere(image, [&](int x, int y) { return expected.pixel(x, y); }))
            << "pass " << pass;
    }
}

// The last two cases cut the text: one through its glyphs, the other at the canvas, where only 30
// by 8 pixels of the rectangle lie inside the 320 by 60 image.
const LineCase kLineCases[] = {
    {"SideToMove", "Player 1 turn  ", {20, 10, 300, 50}, RGB(255, 255, 255), RGB(0, 0, 0)},
    {"TurnCounter", "300 turn", {0, 0, 80, 40}, RGB(100, 200, 100), RGB(0, 0, 0)},
    {"Coloured", "TESU", {150, 30, 320, 60}, RGB(255, 255, 0), RGB(255, 0, 0)},
    {"Japanese",
     "\xE6\xBA\x96\xE5\x82\x99\xE5\xAE\x8C\xE4\xBA\x86",
     {10, 5, 200, 40},
     RGB(255, 255, 255),
     RGB(0, 0, 255)},
    {"ClippedMidGlyph", "Player 2 turn  ", {12, 3, 47, 11}, RGB(0, 0, 0), RGB(255, 255, 255)},
    {"PastTheCanvasEdge", "Player 2", {290, 52, 400, 90}, RGB(10, 20, 30), RGB(200, 100, 50)},
};

INSTANTIATE_TEST_SUITE_P(DrawText, TextAsPainted, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace tesu
