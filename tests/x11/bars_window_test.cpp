// The bars in a real window under a window manager: wherever the tool bar is dragged, whether
// a bar shows or not, and with the layout the next start restores, the game view keeps every
// pixel and the frame fits around it.

#include "support/screen_waits.h"
#include "x11_session.h"

#include <QRect>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

// Xlib last: its macros clash with Qt's and GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tesu::test {
namespace {

constexpr QSize kViewSize(1012, 496);
const QRect kScreen(0, 0, 1280, 800);
// Half the thickness of a docked bar: a point this far off the view lies on it.
constexpr int kIntoBar = 12;
// Less than the menu bar and a docked bar together.
constexpr int kBarAndMenuHeight = 40;

enum class Side { Top, Left, Bottom, Right };

// Where a window's client area lies on the screen, and how high its title bar is.
struct Placement {
    QRect client;
    long titleHeight = 0;
};

Placement PlacementOf(const QString& display, const QString& windowId) {
    Placement placement;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return placement;
    const Window window = windowId.toULong();
    XWindowAttributes attributes{};
    int left = 0;
    int top = 0;
    Window child = 0;
    if (XGetWindowAttributes(x, window, &attributes) != 0 &&
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child) != 0)
        placement.client = QRect(left, top, attributes.width, attributes.height);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                       XA_CARDINAL, &type, &format, &count, &after, &data);
    if (data != nullptr) {
        if (count == 4)
            placement.titleHeight = reinterpret_cast<long*>(data)[2];
        XFree(data);
    }
    XCloseDisplay(x);
    return placement;
}

bool AllWhite(const QImage& strip) {
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if ((strip.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu)
                return false;
    return true;
}

bool ShowsImages(const QImage& strip);

class BarsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_x.StartWindowManager());
        ASSERT_TRUE(m_x.StartProgram());
        const QImage shot = m_x.Screenshot();
        m_view = shot.copy(ViewIn(shot));
        ASSERT_FALSE(m_view.isNull());
    }

    static QRect ViewIn(const QImage& shot) {
        const QPoint origin = GreenViewOrigin(shot);
        return origin.x() < 0 ? QRect() : QRect(origin, kViewSize);
    }
    QRect ViewRect() { return ViewIn(m_x.Screenshot()); }
    QRect Client() { return PlacementOf(m_x.DisplayName(), m_x.WindowId()).client; }

    // The view shows every pixel it showed at the start, and the frame holds nothing else
    // but the bars: what lies right of and below the view is no white ground of a view
    // larger than its layout.
    bool WholeIn(const QImage& shot) const {
        const QRect view = ViewIn(shot);
        return !view.isNull() && shot.copy(view) == m_view &&
               !AllWhite(shot.copy(view.right() + 1, view.top(), 1, view.height())) &&
               !AllWhite(shot.copy(view.left(), view.bottom() + 1, view.width(), 1));
    }
    // The strip beside the view on that side shows the bar's buttons.
    static bool BarBesideIn(const QImage& shot, Side side) {
        const QRect view = ViewIn(shot);
        if (view.isNull())
            return false;
        const int depth = 2 * kIntoBar;
        switch (side) {
        case Side::Top:
            return ShowsImages(shot.copy(view.left(), view.top() - depth, 200, depth));
        case Side::Bottom:
            return ShowsImages(shot.copy(view.left(), view.bottom() + 1, 200, depth));
        case Side::Left:
            return ShowsImages(shot.copy(view.left() - depth, view.top(), depth, 200));
        case Side::Right:
            return ShowsImages(shot.copy(view.right() + 1, view.top(), depth, 200));
        }
        return false;
    }
    bool BarBeside(Side side) { return BarBesideIn(m_x.Screenshot(), side); }

    // Waits for the whole view, with the standard bar docked on `side` or on no side.
    bool WaitForWholeView(std::optional<Side> side, const QString& what) {
        return m_x.WaitForScreen(
            [&](const QImage& shot) {
                if (!WholeIn(shot))
                    return false;
                if (side)
                    return BarBesideIn(shot, *side);
                return ViewIn(shot).top() - Client().top() < kBarAndMenuHeight;
            },
            "the whole view with " + what);
    }
    // And the frame lies on the screen, its client area round the view.
    void ExpectFrameOnScreen() {
        const Placement frame = PlacementOf(m_x.DisplayName(), m_x.WindowId());
        EXPECT_TRUE(frame.client.contains(ViewRect()));
        EXPECT_TRUE(kScreen.contains(frame.client.adjusted(0, -frame.titleHeight, 0, 0)));
    }

    // The grip at the start of the standard bar, docked on that side of the view.
    QPoint Grip(Side side) {
        const QRect view = ViewRect();
        switch (side) {
        case Side::Top:
            return {view.left() + 4, view.top() - kIntoBar};
        case Side::Bottom:
            return {view.left() + 4, view.bottom() + kIntoBar};
        case Side::Left:
            return {view.left() - kIntoBar, view.top() + 4};
        case Side::Right:
            return {view.right() + kIntoBar, view.top() + 4};
        }
        return {};
    }

    // The pointer at a point, and the screen at rest with whatever the move showed.
    bool MoveTo(QPoint at) {
        return m_x.XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y())}) &&
               m_x.WaitForStillScreen();
    }
    // A drag with the left button, as a hand makes it: pressed, moved in steps, held over
    // the target until the frame shows where the bar goes, and let go.
    bool Drag(QPoint from, QPoint to) {
        if (!MoveTo(from) || !m_x.XDoTool({"mousedown", "1"}))
            return false;
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step) {
            if (!MoveTo(from + (to - from) * step / kSteps))
                return false;
        }
        return m_x.XDoTool({"mouseup", "1"});
    }
    // Opens the bar menu with a right click on the menu bar.
    bool OpenBarMenu() {
        const QRect client = Client();
        const QImage before = m_x.Screenshot();
        return MoveTo(client.topLeft() + QPoint(client.width() - 40, 8)) &&
               m_x.XDoTool({"click", "3"}) &&
               m_x.WaitForScreen([&](const QImage& now) { return now != before; },
                                 QStringLiteral("the bar menu"));
    }
    // A key to the open menu or the active window, as it is.
    bool Press(const QString& chord) {
        const QImage before = m_x.Screenshot();
        return m_x.XDoTool({"key", chord}) &&
               m_x.WaitForScreen([&](const QImage& now) { return now != before; },
                                 "a change after the key " + chord);
    }

    X11Session m_x;
    QImage m_view;
};

// More than two colours: buttons' images rather than a plain ground.
bool ShowsImages(const QImage& strip) {
    QSet<QRgb> colours;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            colours.insert(strip.pixel(x, y));
    return colours.size() > 2;
}

TEST_F(BarsWindowTest, DockedOnAnySideTheBarLeavesTheViewWhole) {
    // From the top down the left edge, across to the bottom, up the right edge, back on top.
    const struct {
        Side from;
        Side to;
        const char* name;
    } moves[] = {
        {Side::Top, Side::Left, "the bar on the left"},
        {Side::Left, Side::Bottom, "the bar at the bottom"},
        {Side::Bottom, Side::Right, "the bar on the right"},
        {Side::Right, Side::Top, "the bar on top again"},
    };
    ASSERT_TRUE(BarBeside(Side::Top));
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        const QRect view = ViewRect();
        const QPoint target = move.to == Side::Left ? QPoint(view.left() + 4, view.top() + 200)
                              : move.to == Side::Bottom
                                  ? QPoint(view.left() + 500, view.bottom() - 2)
                              : move.to == Side::Right ? QPoint(view.right() - 2, view.top() + 200)
                                                       : QPoint(view.left() + 500, view.top() + 3);
        ASSERT_TRUE(Drag(Grip(move.from), target));
        ASSERT_TRUE(WaitForWholeView(move.to, QString::fromLatin1(move.name)));
        ExpectFrameOnScreen();
    }
}

TEST_F(BarsWindowTest, AFloatingBarShowsItsTitleAndTheFrameShrinksAroundTheView) {
    const int heightDocked = Client().height();
    ASSERT_TRUE(Drag(Grip(Side::Top), QPoint(200, kScreen.bottom() - 40)));
    ASSERT_TRUE(WaitForWholeView(std::nullopt, QStringLiteral("the bar floating")));
    ExpectFrameOnScreen();
    EXPECT_LT(Client().height(), heightDocked);
    QStringList floating;
    ASSERT_TRUE(m_x.WaitForWindows(1, &floating, QStringLiteral("^標準$")));
    EXPECT_GT(PlacementOf(m_x.DisplayName(), floating.front()).titleHeight, 0)
        << "the window manager gives it a title bar";
}

// The bar menu of the bar area hides and shows the standard bar; the frame follows.
TEST_F(BarsWindowTest, HidingAndShowingTheBarKeepsTheViewWhole) {
    const QSize client = Client().size();
    ASSERT_TRUE(OpenBarMenu());
    ASSERT_TRUE(Press("Down")); // 標準, checked
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitForWholeView(std::nullopt, QStringLiteral("the bar hidden")));
    ExpectFrameOnScreen();
    EXPECT_LT(Client().height(), client.height());

    ASSERT_TRUE(OpenBarMenu());
    ASSERT_TRUE(Press("Down"));
    ASSERT_TRUE(Press("Return"));
    ASSERT_TRUE(WaitForWholeView(Side::Top, QStringLiteral("the bar shown again")));
    EXPECT_EQ(Client().size(), client);
}

// A bar of the user's own, made in the customize dialog, joins the frame around the view;
// the bars' layout comes back whole at the next start.
TEST_F(BarsWindowTest, UserBarsAndTheRestoredLayoutKeepTheViewWhole) {
    ASSERT_TRUE(Drag(Grip(Side::Top), QPoint(ViewRect().left() + 4, ViewRect().top() + 200)));
    ASSERT_TRUE(WaitForWholeView(Side::Left, QStringLiteral("the bar on the left")));
    ASSERT_TRUE(OpenBarMenu());
    ASSERT_TRUE(Press("Up")); // the customize command ends the bar menu
    ASSERT_TRUE(m_x.XDoTool({"key", "Return"}));
    QStringList dialog;
    ASSERT_TRUE(m_x.WaitForWindows(1, &dialog, QStringLiteral("^カスタマイズ$")));
    ASSERT_TRUE(m_x.XDoTool({"windowfocus", "--sync", dialog.front()}));
    ASSERT_TRUE(Press("alt+n")); // 新規作成
    ASSERT_TRUE(m_x.XDoTool({"key", "Escape"}));
    ASSERT_TRUE(m_x.WaitForWindows(0, nullptr, QStringLiteral("^カスタマイズ$")));
    ASSERT_TRUE(WaitForWholeView(Side::Left, QStringLiteral("a bar of the user's own")));
    ExpectFrameOnScreen();
    const QRect client = Client();
    const QImage arranged = m_x.Screenshot().copy(client);

    ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
    ASSERT_EQ(m_x.WaitForExit(), 0);
    ASSERT_TRUE(m_x.StartProgram());
    ASSERT_TRUE(WaitForWholeView(Side::Left, QStringLiteral("the restored layout")));
    ExpectFrameOnScreen();
    EXPECT_EQ(Client().size(), client.size());
    EXPECT_EQ(m_x.Screenshot().copy(Client()), arranged);
}

} // namespace
} // namespace tesu::test
