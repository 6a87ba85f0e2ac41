// Each primitive lands on exactly its pixels and nothing else.

#include "platform/draw/dc.h"
#include "support/pixel_match.h"

#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace tesu {
namespace {

using test::MatchesEverywhere;
using test::PixelRule;
using test::Within;

// Checks the drawing calls of CDC on small images filled with kUntouched. Drawing compares the
// whole image with a rule for each case, while DrawnArea takes the pixels that really changed as
// the measure for the region the context reports. The remaining tests follow the selected pen,
// brush and bitmap: what SelectObject returns, what a scope puts back, and what happens with
// objects that do not exist or a context without an image.
constexpr QRgb kUntouched = 0xFF123456;
// These constants carry full alpha because pixels read from an RGB32 image come back with alpha
// 0xFF and are compared as whole values.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// The same grey as RGB(240, 240, 240), the brush of DrawPanel.
constexpr QRgb kPanel = 0xFFF0F0F0;

// draw acts on a fresh context over an image of the given size; expected must give a colour for
// each pixel of that image, kUntouched where nothing may be drawn.
struct DrawingCase {
    const char* name;
    QSize size;
    std::function<void(CDC&)> draw;
    PixelRule expected;
};

// Prints the name, since a std::function has no readable value to show in a failure message.
void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.name;
}

class Drawing : public testing::TestWithParam<DrawingCase> {};

TEST_P(Drawing, CoversExactlyItsPixels) {
    const DrawingCase& c = GetParam();
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(kUntouched);
    CDC dc(&image);
    c.draw(dc);
    EXPECT_TRUE(MatchesEverywhere(image, c.expected));
}

// A selection frame around the image square at (X, Y), as the game draws it.
constexpr int X = 60;
constexpr int Y = 30;

// The pen and brush are locals, so the old objects are selected again before these two go out of
// scope.
void DrawPanel(CDC& dc) {
    CBrush brush(RGB(240, 240, 240));
    CPen pen(PS_INSIDEFRAME, 2, RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    // Right and bottom are exclusive, so the figure covers 280 to 731 by 2 to 453. An inside-frame
    // pen stays within it, which puts the left border on columns 280 and 281.
    dc.Rectangle(280, 2, 732, 454);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// Grid lines are two pixels thick and 90 apart: first = 92 gives 92, 93, 182, 183, 272, 273, 362
// and 363.
bool OnGridLine(int v, int first) {
    for (int k = 0; k < 4; ++k)
        if (v == first + 90 * k || v == first + 1 + 90 * k)
            return true;
    return false;
}

const DrawingCase kCases[] = {
    {"SelectionFrame",
     {200, 140},
     [](CDC& dc) {
         // A COLORREF holds red in its lowest byte, so 0xAAAAFF is red 255, green 170, blue 170,
         // the qRgb(255, 170, 170) expected below.
         CPen pen(PS_SOLID, 3, 0xAAAAFF);
         dc.SelectObject(&pen);
         dc.SelectObject(CBrush::NullBrush());
         dc.Rectangle(X - 2, Y - 2, X + 82, Y + 82);
     },
     [](int x, int y) {
         // The edges run along X - 2 and X + 81, and a solid pen of width 3 adds one pixel on each
         // side. With X = 60 that is 57 to 59 and 140 to 142, so the frame encloses the image's
         // columns 60 to 139 without touching them.
         const bool outer = Within(x, X - 3, X + 82) && Within(y, Y - 3, Y + 82);
         const bool image = Within(x, X, X + 79) && Within(y, Y, Y + 79);
         return outer && !image ? qRgb(255, 170, 170) : kUntouched;
     }},
    {"BoardPanel",
     {1012, 496},
     DrawPanel,
     [](int x, int y) {
         if (!Within(x, 280, 731) || !Within(y, 2, 453))
             return kUntouched;
         const bool border = x <= 281 || x >= 730 || y <= 3 || y >= 452;
         return border ? kBlack : kPanel;
     }},
    {"BoardGrid",
     {1012, 496},
     [](CDC& dc) {
         CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
         dc.SelectObject(&pen);
         // Each thick line is two lines of a one-pixel pen. LineTo leaves out its end point, so a
         // line to 732 ends on 731, the panel's last column.
         for (int y : {92, 93, 182, 183, 272, 273, 362, 363}) {
             dc.MoveTo(280, y);
             dc.LineTo(732, y);
         }
         for (int x : {370, 371, 460, 461, 550, 551, 640, 641}) {
             dc.MoveTo(x, 2);
             dc.LineTo(x, 454);
         }
     },
     [](int x, int y) {
         const bool row = OnGridLine(y, 92) && Within(x, 280, 731);
         const bool column = OnGridLine(x, 370) && Within(y, 2, 453);
         return row || column ? kBlack : kUntouched;
     }},
    {"FreshContextPenAndBrush",
     {40, 30},
     [](CDC& dc) { dc.Rectangle(10, 10, 20, 15); },
     [](int x, int y) {
         // Nothing was selected, so this fixes what a new context starts with: a black pen one
         // pixel wide and a white brush.
         if (!Within(x, 10, 19) || !Within(y, 10, 14))
             return kUntouched;
         return x == 10 || x == 19 || y == 10 || y == 14 ? kBlack : kWhite;
     }},
    {"WideSolidOutlineAroundFill",
     {40, 40},
     [](CDC& dc) {
         CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
         CBrush brush(RGB(255, 0, 0));
         dc.SelectObject(&pen);
         dc.SelectObject(&brush);
         dc.Rectangle(10, 10, 30, 30);
     },
     [](int x, int y) {
         // The edges lie on 10 and 29 and the pen reaches one pixel to each side, covering 9 to 11
         // and 28 to 30. The fill keeps 12 to 27.
         if (Within(x, 12, 27) && Within(y, 12, 27))
             return qRgb(255, 0, 0);
         return Within(x, 9, 30) && Within(y, 9, 30) ? qRgb(0, 0, 255) : kUntouched;
     }},
    {"InsideFrameWiderThanFigure",
     {20, 20},
     [](CDC& dc) {
         CPen pen(PS_INSIDEFRAME, 2, RGB(0, 0, 255));
         dc.SelectObject(&pen);
         dc.Rectangle(5, 5, 8, 8);
     },
     [](int x, int y) {
         // The figure is 3 pixels wide and two sides of width 2 would need 4, so the border takes
         // it whole and no interior is left.
         return Within(x, 5, 7) && Within(y, 5, 7) ? qRgb(0, 0, 255) : kUntouched;
     }},
    {"ReversedCornersAreNormalised",
     {40, 30},
     [](CDC& dc) { dc.Rectangle(20, 15, 10, 10); },
     [](int x, int y) {
         // The corners are put in order before the exclusive edge is applied, so the pixels are
         // those of Rectangle(10, 10, 20, 15).
         if (!Within(x, 10, 19) || !Within(y, 10, 14))
             return kUntouched;
         return x == 10 || x == 19 || y == 10 || y == 14 ? kBlack : kWhite;
     }},
    {"FigureClippedAtImageEdge",
     {20, 20},
     [](CDC& dc) { dc.Rectangle(-5, -5, 10, 10); },
     [](int x, int y) {
         // The left and top sides fall at -5, outside the image. What remains is the fill and the
         // sides on column 9 and row 9.
         if (x > 9 || y > 9)
             return kUntouched;
         return x == 9 || y == 9 ? kBlack : kWhite;
     }},
    {"LinesLeftAndUpStopBeforeTheEnd",
     {30, 30},
     [](CDC& dc) {
         dc.MoveTo(20, 5);
         dc.LineTo(10, 5);
         dc.MoveTo(5, 20);
         dc.LineTo(5, 10);
     },
     [](int x, int y) {
         // The excluded end is the point given to LineTo, not the larger coordinate: going from 20
         // to 10 draws 20 down to 11.
         const bool row = y == 5 && Within(x, 11, 20);
         const bool column = x == 5 && Within(y, 11, 20);
         return row || column ? kBlack : kUntouched;
     }},
    {"PolylineContinuesFromTheLastEnd",
     {30, 30},
     [](CDC& dc) {
         dc.MoveTo(10, 10);
         dc.LineTo(20, 10);
         dc.LineTo(20, 20);
     },
     [](int x, int y) {
         // The corner (20, 10) is left out by the first line and drawn as the start of the second,
         // so no gap appears. (20, 20) stays untouched.
         const bool first = y == 10 && Within(x, 10, 19);
         const bool second = x == 20 && Within(y, 10, 19);
         return first || second ? kBlack : kUntouched;
     }},
    {"DiagonalLine",
     {12, 12},
     [](CDC& dc) {
         dc.MoveTo(2, 8);
         // Draws (2, 8), (3, 7) and so on to (6, 4), whose coordinates add up to 10; the end (7,
         // 3) is left out.
         dc.LineTo(7, 3);
     },
     [](int x, int y) { return Within(x, 2, 6) && x + y == 10 ? kBlack : kUntouched; }},
    {"FillSolidRectClipped",
     {20, 20},
     [](CDC& dc) {
         // The five-argument form takes a width and a height, so it fills 3 to 7 by 4 to 9. The
         // CRect form takes exclusive edges and is cut here at the image's last pixel, 19.
         dc.FillSolidRect(3, 4, 5, 6, RGB(100, 200, 100));
         dc.FillSolidRect(CRect{15, 15, 30, 30}, RGB(0, 0, 0));
     },
     [](int x, int y) {
         if (Within(x, 3, 7) && Within(y, 4, 9))
             return qRgb(100, 200, 100);
         return x >= 15 && y >= 15 ? kBlack : kUntouched;
     }},
};

INSTANTIATE_TEST_SUITE_P(Primitives, Drawing, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrawingCase>& info) {
                             return info.param.name;
                         });

// The pixels that differ between two images.
QRegion ChangedPixels(const QImage& image, const QImage& before) {
    QRegion changed;
    // A pixel painted in the colour it already had does not count as changed, so the cases must
    // draw in colours other than kUntouched.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Regions of the same pixels may be made of different rectangles.
bool SamePixels(const QRegion& a, const QRegion& b, const QRect& within) {
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (a.contains(QPoint(x, y)) != b.contains(QPoint(x, y)))
                return false;
    return true;
}

// There is no expected rule here: the image itself tells which pixels the region must hold.
struct DrawnCase {
    const char* name;
    std::function<void(CDC&)> draw;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawnArea : public testing::TestWithParam<DrawnCase> {};

// What a context reports as drawn is what goes to the screen: every changed pixel and, for
// fills and frames, nothing else, as a region that unites with others like any region.
TEST_P(DrawnArea, IsExactlyThePixelsChanged) {
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(kUntouched);
    const QImage before = image.copy();
    CDC dc(&image);
    GetParam().draw(dc);
    const QRegion changed = ChangedPixels(image, before);
    // Two pixels more on each side than the image. The changed region can hold nothing out there,
    // so a reported area that was not clipped to the image fails.
    const QRect within = image.rect().adjusted(-2, -2, 2, 2);
    EXPECT_TRUE(SamePixels(dc.DrawnArea(), changed, within));
    // A strip over the full height, columns 50 to 69. A region can answer contains correctly and
    // still combine wrongly if its rectangles are not in the order QRegion works with, so the set
    // operations are checked too.
    const QRect other(50, 0, 20, 90);
    EXPECT_TRUE(SamePixels(dc.DrawnArea().united(other), changed.united(other), within));
    EXPECT_TRUE(SamePixels(dc.DrawnArea().subtracted(other), changed.subtracted(other), within));
    EXPECT_TRUE(SamePixels(dc.DrawnArea().xored(other), changed.xored(other), within));
}

// The null brush leaves the inside unchanged, so the reported area must be the outline without its
// interior.
void Frame(CDC& dc, int style, int width, CRect r) {
    CPen pen(style, width, RGB(0, 0, 255));
    dc.SelectObject(&pen);
    dc.SelectObject(CBrush::NullBrush());
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
}

const DrawnCase kDrawnCases[] = {
    {"SelectionFrame",
     [](CDC& dc) {
         Frame(dc, PS_SOLID, 3, {20, 10, 104, 84});
     }},
    {"InsideFrame",
     [](CDC& dc) {
         Frame(dc, PS_INSIDEFRAME, 2, {5, 5, 40, 30});
     }},
    {"FramePastTheLeftAndTop",
     [](CDC& dc) {
         // The edges at 29 and 39 remain, as columns 28 to 30 and rows 38 to 40; the left and top
         // sides are outside the image.
         Frame(dc, PS_SOLID, 3, {-20, -30, 30, 40});
     }},
    {"FramePastTheRightAndBottom",
     [](CDC& dc) {
         Frame(dc, PS_SOLID, 3, {90, 60, 150, 130});
     }},
    {"FrameCutToItsRightSide",
     [](CDC& dc) {
         // The left side is gone. Columns 8 to 10 remain, together with the parts of the top and
         // bottom sides from column 0 on.
         Frame(dc, PS_SOLID, 3, {-80, 10, 10, 50});
     }},
    {"OverlappingFrames",
     [](CDC& dc) {
         Frame(dc, PS_SOLID, 3, {20, 10, 104, 84});
         // This frame covers 39 to 70 by 29 to 60, within the hollow 22 to 101 by 12 to 81 of the
         // first, so the region has to describe one ring inside another.
         Frame(dc, PS_SOLID, 3, {40, 30, 70, 60});
     }},
    {"FillThenFrame",
     [](CDC& dc) {
         dc.FillSolidRect(0, 0, 30, 30, RGB(1, 2, 3));
         // The frame starts at 9 and crosses the fill, which covers 0 to 29, so the pixels painted
         // twice must appear once in the region.
         Frame(dc, PS_SOLID, 3, {10, 10, 60, 60});
     }},
};

INSTANTIATE_TEST_SUITE_P(Primitives, DrawnArea, testing::ValuesIn(kDrawnCases),
                         [](const testing::TestParamInfo<DrawnCase>& info) {
                             return info.param.name;
                         });

TEST(SelectObject, ReturnsThePreviousObjectForRestoring) {
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(kUntouched);
    CDC dc(&image);

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // A new context already has a pen selected, so the pointer is not null and can be given back
    // later.
    CPen* stockPen = dc.SelectObject(&red);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(dc.SelectObject(stockPen), &red);

    CBrush green(RGB(0, 255, 0));
    CBrush* stockBrush = dc.SelectObject(&green);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_EQ(dc.SelectObject(CBrush::NullBrush()), &green);
    dc.Rectangle(0, 0, 10, 10);
    // Comparing with a second call works because NullBrush returns the same object each time.
    EXPECT_EQ(dc.SelectObject(stockBrush), CBrush::NullBrush());
    dc.Rectangle(10, 0, 20, 10);
    EXPECT_EQ(dc.SelectObject(&green), stockBrush);
    dc.Rectangle(20, 0, 30, 10);

    // Restored: black outlines; the brushes in order hollow, white, green.
    EXPECT_TRUE(MatchesEverywhere(image, [](int x, int y) {
        // Integer division finds the left edge of the square: x = 17 gives 10.
        const int left = x / 10 * 10;
        if (x == left || x == left + 9 || y == 0 || y == 9)
            return kBlack;
        return left == 0 ? kUntouched : left == 10 ? kWhite : qRgb(0, 255, 0);
    }));
}

TEST(ScopedSelectObject, SelectsForItsScopeAndRestoresWhatItReplaced) {
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(kUntouched);
    CDC dc(&image);
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush green(RGB(0, 255, 0));
    // Selected before the scopes, so that a restore to these two can be told from a fall back to
    // the black pen and white brush of a new context.
    dc.SelectObject(&blue);
    dc.SelectObject(&green);
    {
        // Declared before the scoped objects and therefore destroyed after them: the old pen is
        // selected again while this one still exists.
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        ScopedSelectObject<CPen> redPen(dc, red);
        ScopedSelectObject<CBrush> hollow(dc, *CBrush::NullBrush());
        dc.Rectangle(0, 0, 10, 10);
    }
    dc.Rectangle(10, 0, 20, 10);
    {
        // An object that cannot be selected replaces nothing, and nothing is restored.
        CPen neverCreated;
        ScopedSelectObject<CPen> refused(dc, neverCreated);
        dc.Rectangle(20, 0, 30, 10);
    }
    EXPECT_TRUE(MatchesEverywhere(image, [](int x, int y) {
        const int left = x / 10 * 10;
        // The third square has the blue outline and green fill of the second, which shows that the
        // refused pen changed nothing, neither on entry nor at the end of its scope.
        if (x == left || x == left + 9 || y == 0 || y == 9)
            return left == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        return left == 0 ? kUntouched : qRgb(0, 255, 0);
    }));
}

TEST(ScopedSelectObject, PutsTheMemoryContextsBitmapBack) {
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.fill(kUntouched);
    CDC dc(&screen);
    CBitmap image;
    image.Image() = QImage(10, 10, QImage::Format_RGB32);
    image.Image().fill(qRgb(255, 0, 0));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC());
    {
        ScopedSelectObject<CBitmap> selected(memory, image);
        // The context draws on the bitmap's own image, not on a copy.
        EXPECT_EQ(memory.Target(), &image.Image());
    }
    // Back to the empty bitmap: the image can no longer be reached through the context.
    EXPECT_EQ(memory.Target(), nullptr);
    EXPECT_FALSE(dc.BitBlt(0, 0, 10, 10, &memory, 0, 0, SRCCOPY));
    EXPECT_TRUE(MatchesEverywhere(screen, [](int, int) { return kUntouched; }));
}

TEST(SelectObject, RefusesObjectsThatDoNotExist) {
    QImage image(4, 4, QImage::Format_RGB32);
    CDC dc(&image);
    CPen neverCreated;
    EXPECT_EQ(dc.SelectObject(&neverCreated), nullptr);
    // The cast chooses the pen overload; a bare nullptr would fit several.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    // A deleted pen counts as one never created: a second DeleteObject returns false and the
    // context refuses it.
    CPen deleted(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_TRUE(deleted.DeleteObject());
    EXPECT_FALSE(deleted.DeleteObject());
    EXPECT_EQ(dc.SelectObject(&deleted), nullptr);
}

TEST(DeviceContext, WithoutImageDrawsNothingAndFails) {
    CDC dc;
    EXPECT_EQ(dc.Target(), nullptr);
    EXPECT_FALSE(dc.LineTo(5, 5));
    EXPECT_FALSE(dc.Rectangle(0, 0, 5, 5));
    CRect rect{0, 0, 50, 20};
    EXPECT_EQ(dc.DrawText("text", &rect), 0);
    // The fill has no image to draw on, but it still sets the background colour, as the next line
    // reads back.
    dc.FillSolidRect(0, 0, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}

} // namespace
} // namespace tesu
