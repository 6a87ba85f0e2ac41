// Windows: paint requests, the surface, and mouse and menu-key messages. The suite runs
// again on a scaled screen, where the window draws on a surface of its own instead of in
// place in Qt's backing store, and with every widget a native window of its own.

#include "recording_window.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesu {
namespace {

using test::RecordingWindow;

// QRgb holds alpha, red, green and blue from the high byte down, so kMark is opaque blue, and
// RGB(255, 0, 0) given to a drawing call is expected back as kRed.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kMark = 0xFF0000FF;
constexpr QRgb kRed = 0xFFFF0000;

// A pixel of the window's picture, also in an image of the screen's device pixels.
QRgb At(const QImage& image, int x, int y) {
    const qreal scale = image.devicePixelRatio();
    return image.pixel(qRound(x * scale), qRound(y * scale)) | 0xFF000000u;
}

// Where a window draws in place, in the backing store: at one device pixel per pixel.
bool DrawsInPlace(const CWnd& window) {
    return window.GetSafeWidget()->devicePixelRatioF() == 1.0;
}

// Draws straight onto the surface through a context, which is no paint request and leaves the
// paint count alone. Tests use the red to tell pixels left as they were from pixels erased to
// white.
void PaintSurfaceRed(CWnd& window) {
    CDC* dc = window.GetDC();
    const CRect client = window.GetClientRect();
    dc->FillSolidRect(client, RGB(255, 0, 0));
    window.ReleaseDC(dc);
}

TEST(Window, FirstShowPaintsOnceOnAWhiteSurface) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(window.paintedSize, QSize(120, 80));
    EXPECT_EQ(window.colourBeforePaint, kWhite);
    EXPECT_EQ(window.Surface().size(), QSize(120, 80));
    EXPECT_EQ(window.Surface().format(), QImage::Format_RGB32);
    const CRect client = window.GetClientRect();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80);

    // What the widget shows is the surface; showing it again is no paint request.
    const QImage shown = window.GetSafeWidget()->grab().toImage();
    EXPECT_EQ(At(shown, 12, 12), kMark);
    EXPECT_EQ(At(shown, 1, 1), kWhite);
    EXPECT_EQ(window.paints, 1);
}

TEST(Window, ContextFromGetDCReachesTheScreenWithoutPaint) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    CDC* dc = window.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Target()->size(), QSize(60, 40));
    dc->FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    EXPECT_EQ(window.ReleaseDC(dc), 1);
    CDC foreign;
    EXPECT_EQ(window.ReleaseDC(&foreign), 0);
    QCoreApplication::processEvents();

    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(At(window.Surface(), 0, 0), kRed);
    EXPECT_EQ(At(window.GetSafeWidget()->grab().toImage(), 0, 0), kRed);
}

// The view sits inside its main window: what a context draws reaches the window's backing store
// at the view's place and nowhere else.
TEST(Window, AContextsPixelsReachTheWindowAtTheViewsPlace) {
    QWidget top;
    top.resize(200, 150);
    CWnd window;
    ASSERT_TRUE(window.Create(&top));
    window.GetSafeWidget()->setGeometry(30, 20, 100, 80);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QCoreApplication::processEvents();
    {
        CClientDC dc(&window);
        dc.FillSolidRect(3, 4, 5, 6, RGB(255, 0, 0));
    }
    QCoreApplication::processEvents();

    // Offscreen, a scaled screen's grab is of the wrong pixels; the window's own rendering is
    // what Qt copies the surface into there.
    QImage shown = DrawsInPlace(window) ? top.screen()->grabWindow(top.winId()).toImage()
                                        : top.grab().toImage();
    shown.setDevicePixelRatio(shown.width() / 200.0);
    ASSERT_EQ(shown.deviceIndependentSize().toSize(), QSize(200, 150));
    EXPECT_EQ(At(shown, 33, 24), kRed);
    EXPECT_EQ(At(shown, 37, 29), kRed);
    for (const QPoint outside : {QPoint(32, 24), QPoint(38, 24), QPoint(33, 23), QPoint(33, 30)})
        EXPECT_EQ(At(shown, outside.x(), outside.y()), kWhite)
            << outside.x() << ", " << outside.y();
    EXPECT_NE(At(shown, 3, 4), kRed);
}

// Records the area of every paint event of a widget.
class PaintAreas : public QObject {
public:
    explicit PaintAreas(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    // Unites the regions of successive paint events, in the widget's own coordinates, and returns
    // false so the widget still gets each event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A context draws on the pixels the window shows: released, they are on the screen without a
// paint of the widget. On a surface of its own, a paint shows exactly what it drew.
TEST(Window, ReleasingAContextShowsWhatItDrewWithoutARepaint) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(300, 200));
    QCoreApplication::processEvents();
    PaintAreas areas(window.GetSafeWidget());
    CDC* dc = window.GetDC();
    CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
    dc->SelectObject(&pen);
    dc->SelectObject(CBrush::NullBrush());
    dc->Rectangle(20, 30, 104, 114);
    dc->FillSolidRect(200, 150, 10, 10, RGB(255, 0, 0));
    const QRegion drawn = dc->DrawnArea();
    EXPECT_EQ(drawn.boundingRect(), QRect(QPoint(19, 29), QPoint(209, 159)));
    EXPECT_FALSE(drawn.contains(QPoint(60, 70))); // inside the hollow outline
    EXPECT_FALSE(drawn.contains(QPoint(150, 100)));
    window.ReleaseDC(dc);
    QCoreApplication::processEvents();
    EXPECT_EQ(areas.painted, DrawsInPlace(window) ? QRegion() : drawn);
    const QImage shown = window.Surface();
    EXPECT_EQ(At(shown, 20, 30), At(shown, 102, 112));
    EXPECT_EQ(At(shown, 20, 30), 0xFF0000FFu);
    EXPECT_EQ(At(shown, 60, 70), kWhite);
    EXPECT_EQ(At(shown, 205, 155), kRed);
    EXPECT_EQ(window.paints, 1);
}

// A window with alpha (a translucent one) has a store that Qt's X11 platform clears in all of
// the area a paint begins with: it is never drawn on in place, so a context cannot wipe the
// rest of it, and the widget's paint shows what the context drew.
TEST(Window, AWindowWithAlphaDrawsOnASurfaceOfItsOwn) {
    RecordingWindow window;
    window.Create(nullptr);
    window.GetSafeWidget()->setAttribute(Qt::WA_TranslucentBackground);
    window.GetSafeWidget()->resize(60, 40);
    window.GetSafeWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetSafeWidget()) && window.WaitForPaints(1));
    PaintAreas areas(window.GetSafeWidget());
    CDC* dc = window.GetDC();
    dc->FillSolidRect(20, 20, 5, 5, RGB(255, 0, 0));
    const QRegion drawn = dc->DrawnArea();
    window.ReleaseDC(dc);
    QCoreApplication::processEvents();
    EXPECT_EQ(areas.painted, drawn);
    const QImage shown = window.GetSafeWidget()->grab().toImage();
    EXPECT_EQ(At(shown, 22, 22), kRed);
    EXPECT_EQ(At(shown, 12, 12), kMark);
    EXPECT_EQ(At(shown, 1, 1), kWhite);
}

// A context opened while another is open draws on the same pixels; each keeps drawing until
// it is released.
TEST(Window, ContextsOpenTogetherEachDrawUntilReleased) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    CDC* outer = window.GetDC();
    CDC* inner = window.GetDC();
    inner->FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    EXPECT_EQ(window.ReleaseDC(inner), 1);
    outer->FillSolidRect(20, 20, 5, 5, RGB(255, 0, 0));
    EXPECT_EQ(window.ReleaseDC(outer), 1);
    QCoreApplication::processEvents();
    const QImage shown = window.Surface();
    EXPECT_EQ(At(shown, 2, 2), kRed);
    EXPECT_EQ(At(shown, 22, 22), kRed);
}

// While the keyboard cursor shows, a context draws as before, beneath it: the cursor stays
// whole over the pixels, the picture holds what the context drew and never the cursor, and
// hiding the cursor leaves exactly the picture.
TEST(Window, UnderTheKeyboardCursorAContextDrawsBeneathIt) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(300, 200));
    QCoreApplication::processEvents();
    const CRect cursor{200, 20, 280, 100};
    window.ShowKeyboardCursor(cursor);
    QCoreApplication::processEvents();
    PaintAreas areas(window.GetSafeWidget());
    {
        CClientDC dc(&window);
        EXPECT_EQ(dc.Target()->size(), QSize(300, 200));
        dc.FillSolidRect(40, 50, 10, 10, RGB(255, 0, 0));
        dc.FillSolidRect(190, 10, 100, 100, RGB(255, 0, 0)); // all of the cursor's square
    }
    QCoreApplication::processEvents();
    if (DrawsInPlace(window)) {
        EXPECT_TRUE(areas.painted.isEmpty());
    }
    const QImage grabbed = window.GetSafeWidget()->grab().toImage();
    EXPECT_EQ(At(grabbed, 45, 55), kRed);
    EXPECT_EQ(At(grabbed, 12, 12), kMark) << "the first paint's pixels kept";
    // The bands: black along the edge of the cursor's square, white inside it.
    for (const QPoint p : {QPoint(200, 20), QPoint(202, 60), QPoint(279, 99), QPoint(240, 97)})
        EXPECT_EQ(At(grabbed, p.x(), p.y()), 0xFF000000u) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(203, 23), QPoint(205, 60), QPoint(276, 96), QPoint(240, 94)})
        EXPECT_EQ(At(grabbed, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    EXPECT_EQ(At(grabbed, 206, 26), kRed);
    EXPECT_EQ(At(grabbed, 199, 19), kRed);
    const QImage picture = window.Surface();
    for (const QPoint p : {QPoint(200, 20), QPoint(205, 60), QPoint(240, 97)})
        EXPECT_EQ(At(picture, p.x(), p.y()), kRed) << "the cursor in the picture at " << p.x();
    window.HideKeyboardCursor();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.GetSafeWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              QImage(picture)
                  .convertToFormat(QImage::Format_RGB32)
                  .scaled(window.GetSafeWidget()->grab().toImage().size()));
    EXPECT_EQ(window.paints, 1);
}

// Drawn in place, the window's pixels stay with the backing store: when its window gets a new
// one, or the widget moves in it, they are gone, and the window is painted whole again, as an
// uncovered one is, not left showing what was there.
TEST(Window, PixelsLeftBehindByAMoveOrANewBackingStoreAreRepaintedWhole) {
    QWidget top;
    top.resize(200, 140);
    RecordingWindow window;
    window.Create(&top);
    window.GetSafeWidget()->setGeometry(20, 10, 120, 80);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    ASSERT_TRUE(window.WaitForPaints(1));
    PaintSurfaceRed(window);
    ASSERT_EQ(At(window.Surface(), 1, 1), kRed);

    window.GetSafeWidget()->move(30, 40);
    ASSERT_TRUE(window.WaitForPaints(2)) << "no repaint after the move";
    EXPECT_EQ(At(window.Surface(), 1, 1), kWhite);
    EXPECT_EQ(At(window.Surface(), 12, 12), kMark);

    // A surface of its own goes into any new backing store as it is.
    if (!DrawsInPlace(window))
        return;
    PaintSurfaceRed(window);
    top.resize(260, 180);
    ASSERT_TRUE(window.WaitForPaints(3)) << "no repaint after the window's new size";
    EXPECT_EQ(At(window.Surface(), 1, 1), kWhite);
    EXPECT_EQ(At(window.Surface(), 12, 12), kMark);
}

// One way of asking for a paint: erasedTo is the colour expected when painting starts, and size is
// the surface size expected afterwards.
struct PaintRequest {
    const char* name;
    std::function<void(CWnd&)> request;
    QRgb erasedTo;
    QSize size;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const PaintRequest& c, std::ostream* os) {
    *os << c.name;
}

class PaintRequests : public testing::TestWithParam<PaintRequest> {};

// Starts from a red surface so the erase shows: a request that erases must leave white at (1, 1),
// one that does not must leave red. Either way the mark at (12, 12) must be there, so painting has
// to follow the erase.
TEST_P(PaintRequests, ServeOnPaintAfterTheErase) {
    const PaintRequest& c = GetParam();
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    PaintSurfaceRed(window);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.paints, 1);

    c.request(window);
    ASSERT_TRUE(window.WaitForPaints(2));
    // A further paint caused by the same request would arrive here and break the count of 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.paints, 2);
    EXPECT_EQ(window.colourBeforePaint, c.erasedTo);
    EXPECT_EQ(window.Surface().size(), c.size);
    EXPECT_EQ(At(window.Surface(), 1, 1), c.erasedTo);
    EXPECT_EQ(At(window.Surface(), 12, 12), kMark);
}

const PaintRequest kPaintRequests[] = {
    {"InvalidateRect", [](CWnd& w) { w.InvalidateRect(nullptr, TRUE); }, kWhite, {60, 40}},
    {"InvalidateRectWithoutErase",
     [](CWnd& w) { w.InvalidateRect(nullptr, FALSE); },
     kRed,
     {60, 40}},
    {"Resize", [](CWnd& w) { w.GetSafeWidget()->resize(90, 70); }, kWhite, {90, 70}},
    {"RestoreFromMinimised",
     [](CWnd& w) {
         w.GetSafeWidget()->showMinimized();
         QCoreApplication::processEvents();
         w.GetSafeWidget()->showNormal();
     },
     kWhite,
     {60, 40}},
};

INSTANTIATE_TEST_SUITE_P(Window, PaintRequests, testing::ValuesIn(kPaintRequests),
                         [](const testing::TestParamInfo<PaintRequest>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, which binds the name fields above.
                             return info.param.name;
                         });

// As an uncovered part is: only the invalid area is erased and painted, the rest stays; an area
// of several rectangles, as a window uncovered around another, by one paint that draws within
// each of them and nowhere between.
TEST(Window, AnInvalidAreaIsErasedAndPaintedOnceWithinItOnly) {
    struct Expected {
        int x, y;
        QRgb colour;
    };
    struct Case {
        const char* what;
        std::vector<CRect> area;
        std::vector<Expected> pixels;
    };
    // Rectangles are half-open: {8, 8, 20, 20} holds (19, 19) but not (20, 20). In the second case
    // (13, 11) lies between the marked points (11, 11) and (14, 14) yet in neither rectangle, so
    // it must stay red although the bounding box covers it.
    const std::vector<Case> cases = {
        {"one rectangle",
         {{8, 8, 20, 20}},
         {{8, 8, kWhite},
          {12, 12, kMark},
          {19, 19, kWhite},
          {20, 20, kRed},
          {7, 12, kRed},
          {14, 5, kRed}}},
        {"two rectangles",
         {{0, 0, 12, 40}, {12, 13, 60, 40}},
         {{11, 11, kMark},
          {14, 14, kMark},
          {13, 11, kRed},
          {5, 2, kWhite},
          {50, 30, kWhite},
          {50, 5, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindow window;
        ASSERT_TRUE(window.ShowAt(60, 40));
        PaintSurfaceRed(window);
        // All rectangles are invalidated before the update, so one paint has to serve them
        // together, taking the count from 1 to 2.
        for (const CRect& rect : c.area)
            window.InvalidateRect(&rect);
        window.UpdateWindow();
        EXPECT_EQ(window.paints, 2);
        for (const Expected& pixel : c.pixels)
            EXPECT_EQ(At(window.Surface(), pixel.x, pixel.y), pixel.colour)
                << pixel.x << ", " << pixel.y;
    }
}

TEST(Window, UpdateWindowServesAPendingRequestAtOnce) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(60, 40));
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1);
    window.InvalidateRect(nullptr);
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 2);
    // UpdateWindow has used up the request, so the event loop must not serve it again.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.paints, 2);
}

struct MouseCase {
    const char* name;
    std::function<void(QWindow*)> act;
    std::vector<std::string> messages;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseMessages : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseMessages, ReachTheirHandlers) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(100, 100));
    // Input goes to the window handle, not the widget, so Qt picks the receiving widget from the
    // position, as with real input.
    GetParam().act(window.GetSafeWidget()->windowHandle());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.messages, GetParam().messages);
}

const Qt::KeyboardModifiers kNone;

const MouseCase kMouseCases[] = {
    {"LeftClick",
     [](QWindow* w) {
         QTest::mouseClick(w, Qt::LeftButton, kNone, {10, 20});
     },
     {"LButtonDown 1 10,20"}},
    // The view reads no modifier of a press, so none is passed on: the press is the same.
    {"LeftPressWithShiftAndControl",
     [](QWindow* w) {
         // Left button 1, Shift 4 and Control 8 add up to the key state 13.
         QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {3, 4});
         QTest::mouseRelease(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {3, 4});
     },
     {"LButtonDown 1 3,4"}},
    {"RightClick",
     [](QWindow* w) {
         QTest::mouseClick(w, Qt::RightButton, kNone, {50, 60});
     },
     {"RButtonDown 2 50,60", "RButtonUp 0 50,60"}},
    {"LeftDoubleClick",
     [](QWindow* w) {
         QTest::mouseDClick(w, Qt::LeftButton, kNone, {7, 8});
     },
     {"LButtonDown 1 7,8"}},
    {"RightDoubleClick",
     [](QWindow* w) {
         // The second press logs nothing for the right button, but both releases do.
         QTest::mouseDClick(w, Qt::RightButton, kNone, {7, 8});
     },
     {"RButtonDown 2 7,8", "RButtonUp 0 7,8", "RButtonUp 0 7,8"}},
    // Without a capture of the mouse the release belongs to the window under the pointer.
    {"RightReleaseOutside",
     [](QWindow* w) {
         QTest::mousePress(w, Qt::RightButton, kNone, {50, 60});
         QTest::mouseRelease(w, Qt::RightButton, kNone, {150, 60});
     },
     {"RButtonDown 2 50,60"}},
    {"MoveAndMiddleClick",
     [](QWindow* w) {
         QTest::mouseMove(w, {30, 30});
         QTest::mouseClick(w, Qt::MiddleButton, kNone, {30, 30});
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Window, MouseMessages, testing::ValuesIn(kMouseCases),
                         [](const testing::TestParamInfo<MouseCase>& info) {
                             return info.param.name;
                         });

// The platform hands the menu key to the window, which passes it to the widget with focus.
TEST(Window, MenuKeyOfTheFocusedWindowAsksForTheMenuAtMinusOne) {
    QWidget frame;
    frame.resize(200, 100);
    RecordingWindow window;
    window.Create(&frame);
    QWidget* widget = window.GetSafeWidget();
    widget->setGeometry(50, 0, 100, 100);
    frame.show();
    // A widget has focus only in the active window, so being exposed is not enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // The click gives the view focus and, at 60 - 50 = 10 in the view's coordinates, logs the
    // first expected message.
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, kNone, {60, 10});
    ASSERT_TRUE(widget->hasFocus());

    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, {0, 0}, frame.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(frame.windowHandle(), &fromKey);
    // Sent straight to the view, this event is expected to log nothing, unlike the keyboard's
    // request.
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, {5, 5},
                                widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &fromMouse);
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{"LButtonDown 1 10,10", "ContextMenu 0 -1,-1"}));
}

TEST(Window, ShiftF10OfTheFocusedWindowAsksForTheMenuAtMinusOne) {
    RecordingWindow window;
    ASSERT_TRUE(window.ShowAt(100, 100));
    window.GetSafeWidget()->setFocus();
    QTest::keyClick(window.GetSafeWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(window.GetSafeWidget(), Qt::Key_F10);
    EXPECT_EQ(window.messages, std::vector<std::string>{"ContextMenu 0 -1,-1"});
}

class PreferredWindow : public CWnd {
public:
    CRect GetPreferredClientRect() const override { return {0, 0, 1012, 496}; }
};

TEST(Window, SizeHintIsThePreferredClientSize) {
    PreferredWindow preferred;
    preferred.Create(nullptr);
    EXPECT_EQ(preferred.GetSafeWidget()->sizeHint(), QSize(1012, 496));
    CWnd plain;
    plain.Create(nullptr);
    // A plain CWnd states no preferred size, so its hint must be invalid, which differs from a
    // valid size of zero.
    EXPECT_FALSE(plain.GetSafeWidget()->sizeHint().isValid());
    // A second Create fails while the window has its widget.
    EXPECT_FALSE(plain.Create(nullptr));
}

TEST(Window, ClientToScreenAddsTheWindowPositions) {
    QWidget frame;
    frame.setGeometry(100, 50, 300, 200);
    RecordingWindow window;
    window.Create(&frame);
    window.GetSafeWidget()->setGeometry(10, 20, 60, 40);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Read back from the frame, as the window manager may place it elsewhere than asked. The
    // view's offset then adds 10 + 3 = 13 and 20 + 4 = 24.
    const QPoint origin = frame.mapToGlobal(QPoint(0, 0));
    CPoint point{3, 4};
    window.ClientToScreen(&point);
    EXPECT_EQ(point.x, origin.x() + 13);
    EXPECT_EQ(point.y, origin.y() + 24);
}

TEST(Window, OutlivesAParentThatDeletesItsWidget) {
    RecordingWindow window;
    {
        // Declared after the window and ended by the block, the frame deletes the view's widget as
        // its child while the window lives on.
        QWidget frame;
        window.Create(&frame);
    }
    EXPECT_EQ(window.GetSafeWidget(), nullptr);
    window.InvalidateRect(nullptr);
    window.UpdateWindow();
    // Without a widget the context calls still pair up and return 1, and no paint is served.
    CDC* dc = window.GetDC();
    EXPECT_EQ(window.ReleaseDC(dc), 1);
    EXPECT_EQ(window.paints, 0);
}

} // namespace
} // namespace tesu
