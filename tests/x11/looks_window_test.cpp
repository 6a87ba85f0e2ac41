// The visual styles in a real window: under each look chosen from the View menu, the look's
// item carries a round mark that stands out from the menu's ground, and no other item does.

#include "x11_session.h"

#include <QRect>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

// Xlib last: its macros clash with Qt's and GoogleTest's names.
#include <X11/Xlib.h>

namespace tesu::test {
namespace {

// The topmost mapped window on the screen: the menu opened last.
QRect TopmostWindow(const QString& display) {
    QRect found;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = count; i-- > 0 && found.isNull();) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(x, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable)
                found = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        }
        XFree(children);
    }
    XCloseDisplay(x);
    return found;
}

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The marks in the check column of a menu, left of every item's text: pixels far from their row's
// ground, the colour most of that row has there.
struct Marks {
    QRect bounds;     // of every marked pixel
    int pixels = 0;   // how many
    int mirrored = 0; // how many have a marked pixel at their place mirrored left to right
};

Marks MarksIn(const QImage& column) {
    constexpr int kFar = 80;
    std::vector<std::vector<bool>> marked(
        static_cast<std::size_t>(column.height()),
        std::vector<bool>(static_cast<std::size_t>(column.width())));
    Marks marks;
    for (int y = 0; y < column.height(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < column.width(); ++x)
            ++counts[column.pixel(x, y)];
        const QRgb ground =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        for (int x = 0; x < column.width(); ++x) {
            if (Distance(column.pixel(x, y), ground) < kFar)
                continue;
            marked[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
            marks.bounds |= QRect(x, y, 1, 1);
            ++marks.pixels;
        }
    }
    for (int y = marks.bounds.top(); y <= marks.bounds.bottom() && marks.pixels > 0; ++y)
        for (int x = marks.bounds.left(); x <= marks.bounds.right(); ++x) {
            const int mirror = marks.bounds.left() + marks.bounds.right() - x;
            if (marked[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] &&
                marked[static_cast<std::size_t>(y)][static_cast<std::size_t>(mirror)])
                ++marks.mirrored;
        }
    return marks;
}

class LooksWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(m_x.StartProgram());
    }
    // A key to the open menu or the active window, then the change it makes.
    bool Press(const QString& chord) {
        const QImage before = m_x.Screenshot();
        return m_x.XDoTool({"key", chord}) &&
               m_x.WaitForScreen([&](const QImage& now) { return now != before; },
                                 "a change after the key " + chord);
    }
    bool PressAll(const QStringList& chords) {
        for (const QString& chord : chords)
            if (!Press(chord))
                return false;
        return true;
    }

    X11Session m_x;
};

TEST_F(LooksWindowTest, TheChosenLooksItemShowsARoundMarkUnderEveryLook) {
    const struct {
        unsigned id;
        QStringList submenu; // from the looks menu
        QString key;
        int row;
        int rows;
    } looks[] = {
        {205, {}, "2", 0, 7},    {206, {}, "x", 1, 7},    {207, {}, "w", 2, 7},
        {208, {}, "3", 3, 7},    {209, {}, "5", 4, 7},    {210, {}, "8", 5, 7},
        {215, {"7"}, "b", 0, 4}, {216, {"7"}, "l", 1, 4}, {217, {"7"}, "s", 2, 4},
        {218, {"7"}, "a", 3, 4},
    };
    ASSERT_TRUE(m_x.XDoTool({"windowfocus", "--sync", m_x.WindowId()}));
    for (const auto& look : looks) {
        SCOPED_TRACE(look.id);
        ASSERT_TRUE(PressAll(QStringList{"alt+v", "a"} + look.submenu + QStringList{look.key}));
        ASSERT_TRUE(PressAll(QStringList{"alt+v", "a"} + look.submenu));
        const QRect menu = TopmostWindow(m_x.DisplayName());
        ASSERT_FALSE(menu.isNull());
        const QImage shot = m_x.Screenshot();
        const Marks marks =
            MarksIn(shot.copy(menu.left() + 4, menu.top() + 3, 15, menu.height() - 6));
        ASSERT_GT(marks.pixels, 12) << "no mark that stands out";
        // One round mark: about as wide as high, filling most of its box, left and right alike.
        EXPECT_LE(std::abs(marks.bounds.width() - marks.bounds.height()), 2);
        EXPECT_LE(marks.bounds.width(), 12);
        EXPECT_GE(marks.pixels * 10, marks.bounds.width() * marks.bounds.height() * 6);
        EXPECT_GE(marks.mirrored * 10, marks.pixels * 9) << "not round: a check mark?";
        // In the look's row.
        const int rowHeight = (menu.height() - 6) / look.rows;
        EXPECT_EQ(marks.bounds.center().y() / rowHeight, look.row);
        for (int menus = 0; menus < 3 + look.submenu.size(); ++menus)
            ASSERT_TRUE(m_x.XDoTool({"key", "Escape"}));
        ASSERT_TRUE(m_x.WaitForStillScreen());
    }
}

} // namespace
} // namespace tesu::test
