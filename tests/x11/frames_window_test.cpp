// What reaches the real screen, with real X input: the same pixels wherever Qt puts the view
// (every widget a native window of its own), and each press as one frame, never a step of it.

#include "support/view_places.h"
#include "x11_session.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

// Xlib last: its macros clash with Qt's and GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace tesu::test {
namespace {

constexpr QSize kViewSize(1012, 496);

QImage ViewOf(X11Session& x, QPoint origin) {
    return x.Screenshot().copy(QRect(origin, kViewSize));
}

// The presses of a move and of a selection switched to another piece and back.
const QPoint kPresses[] = {
    Centre(CellOrigin(1, 3)), // a Triangle selected: its destination framed
    Centre(CellOrigin(3, 3)), // the other Triangle
    Centre(CellOrigin(1, 3)), // and back
    Centre(CellOrigin(1, 2)), // the move
};

// With QT_USE_NATIVE_WINDOWS the view is a native window of its own over the top-level one,
// as winId() or an input method can make it: what the contexts draw reaches it all the same.
TEST(FramesWindowTest, InANativeWindowOfItsOwnTheViewShowsThePixelsOfThePlainOne) {
    X11Session plain;
    X11Session native;
    ASSERT_TRUE(plain.Running() && native.Running()) << "Xvfb did not start";
    native.SetProgramEnvironment("QT_USE_NATIVE_WINDOWS", "1");
    ASSERT_TRUE(plain.StartProgram());
    ASSERT_TRUE(native.StartProgram());
    const QPoint plainOrigin = plain.FindViewOrigin();
    const QPoint nativeOrigin = native.FindViewOrigin();
    ASSERT_EQ(ViewOf(native, nativeOrigin), ViewOf(plain, plainOrigin)) << "at the start";
    int step = 0;
    for (const QPoint press : kPresses) {
        ++step;
        ASSERT_TRUE(plain.ClickView(press));
        ASSERT_TRUE(native.ClickView(press)) << "the press " << step << " showed nothing";
        ASSERT_TRUE(plain.WaitForStillScreen() && native.WaitForStillScreen());
        const QImage shown = ViewOf(native, nativeOrigin);
        EXPECT_EQ(shown, ViewOf(plain, plainOrigin)) << "after the press " << step;
        // The Triangle's destination, framed in light blue until the move.
        const QRgb corner = shown.pixel(CellOrigin(1, 2) - QPoint(3, 3)) | 0xFF000000u;
        EXPECT_EQ(corner, step == 2 || step == 4 ? kPanel : kDestination) << "after " << step;
    }
}

// The area around two pieces and their destinations, read straight from the server.
class ScreenArea {
public:
    ScreenArea(const QString& display, QRect area)
        : m_display(XOpenDisplay(display.toLatin1().constData())), m_area(area) {}
    ~ScreenArea() {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    ScreenArea(const ScreenArea&) = delete;
    ScreenArea& operator=(const ScreenArea&) = delete;

    bool Open() const { return m_display != nullptr; }
    std::vector<char> Read() const {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), m_area.x(), m_area.y(),
                                  static_cast<unsigned>(m_area.width()),
                                  static_cast<unsigned>(m_area.height()), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
        return bytes;
    }
    void Click(QPoint screen) const {
        XTestFakeMotionEvent(m_display, -1, screen.x(), screen.y(), CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display;
    QRect m_area;
};

// Switching the selection between the Ring and the Star, which share the destination in front
// of the Ring, erases and draws frames in several steps; read as fast as the server answers,
// the screen shows only the picture before a switch and the one after it.
TEST(FramesWindowTest, ASelectionSwitchReachesTheScreenAsOneFrame) {
    X11Session x;
    ASSERT_TRUE(x.Running()) << "Xvfb did not start";
    ASSERT_TRUE(x.StartProgram());
    const QPoint origin = x.FindViewOrigin();
    // From the Star's leftmost destination to its rightmost, and the pieces' rank.
    const QRect area = QRect(QPoint(282, 94), QPoint(729, 451)).translated(origin);
    const ScreenArea screen(x.DisplayName(), area);
    ASSERT_TRUE(screen.Open());
    const QPoint pieces[] = {origin + Centre(CellOrigin(2, 4)), origin + Centre(CellOrigin(3, 4))};

    // The two pictures, each once the screen is still.
    std::vector<char> pictures[2];
    for (int i = 0; i < 2; ++i) {
        screen.Click(pieces[i]);
        ASSERT_TRUE(x.WaitForStillScreen());
        pictures[i] = screen.Read();
    }
    ASSERT_NE(pictures[0], pictures[1]);
    int reads = 0;
    int between = 0;
    for (int round = 0; round < 40; ++round) {
        const int to = round % 2;
        screen.Click(pieces[to]);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const std::vector<char> now = screen.Read();
            ++reads;
            if (now == pictures[to])
                break;
            between += now != pictures[1 - to];
            ASSERT_LT(waited.elapsed(), 10000) << "the switch " << round << " never ended";
        }
    }
    EXPECT_EQ(between, 0) << "of " << reads << " pictures read";
}

} // namespace
} // namespace tesu::test
