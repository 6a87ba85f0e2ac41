#pragma once

// A document and a view in a window of exactly the layout's size, driven by Qt mouse events,
// with the result messages captured and closed.

#include "resources/install.h"
#include "view/places.h"
#include "view/tesu_view.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesu::test {

// Records the text of every message box, and the name a screen reader is told, as it is shown
// and closes it with OK.
class MessageCatcher : public QObject {
public:
    MessageCatcher() { qApp->installEventFilter(this); }
    ~MessageCatcher() override { qApp->removeEventFilter(this); }
    std::vector<std::string> texts;
    std::vector<std::string> names;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(object)) {
                texts.push_back(box->text().toStdString());
                names.push_back(box->accessibleName().toStdString());
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            }
        return false;
    }
};

// The arrows along the shortest path of the keyboard cursor from one place to another.
inline std::vector<Qt::Key> ArrowsTo(int from, int target) {
    const std::pair<Qt::Key, layout::Direction> arrows[] = {
        {Qt::Key_Left, layout::Direction::Left},
        {Qt::Key_Up, layout::Direction::Up},
        {Qt::Key_Right, layout::Direction::Right},
        {Qt::Key_Down, layout::Direction::Down}};
    std::vector<std::vector<Qt::Key>> path(layout::kPlaceCount);
    std::vector<bool> seen(layout::kPlaceCount);
    std::deque<int> queue{from};
    seen[from] = true;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (auto [key, direction] : arrows) {
            const int next = layout::NeighbourOfPlace(layout::PlaceIndex{at}, direction).Value();
            if (seen[next])
                continue;
            seen[next] = true;
            path[next] = path[at];
            path[next].push_back(key);
            queue.push_back(next);
        }
    }
    EXPECT_TRUE(seen[target]) << "place " << target << " cannot be reached";
    return path[target];
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallResources();
        m_view = std::make_unique<CTESUView>();
        ASSERT_TRUE(m_view->PieceImagesLoaded());
        m_view->SetDocument(&m_doc);
        m_view->Create(nullptr);
        Widget()->resize(1012, 496);
        Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget()));
        Repaint();
    }
    void TearDown() override { m_view.reset(); }

    QWidget* Widget() const { return m_view->GetSafeWidget(); }
    // A copy of what the view shows: a loop over pixels reads one copy.
    QImage Surface() const { return m_view->Surface(); }
    static QRgb PixelOf(const QImage& shown, int x, int y) {
        return shown.pixel(x, y) | 0xFF000000u;
    }
    QRgb Pixel(int x, int y) const { return PixelOf(Surface(), x, y); }

    // Serves a paint request now: the whole view is redrawn from state.
    void Repaint() {
        m_view->InvalidateRect(nullptr, TRUE);
        m_view->UpdateWindow();
    }

    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Widget(), button, {}, QPoint(x, y));
    }
    void PressCell(int file, int rank) { Press(686 - 90 * file, 48 + 90 * rank); }
    void PressHand1(int col, int row) { Press(964 - 90 * col, 138 + 90 * row); }
    void PressHand2(int col, int row) { Press(228 - 90 * col, 48 + 90 * row); }
    void Move(int fromFile, int fromRank, int toFile, int toRank) {
        PressCell(fromFile, fromRank);
        PressCell(toFile, toRank);
    }
    const std::vector<std::string>& Messages() const { return m_catcher.texts; }
    // The place under the keyboard cursor as a screen reader counts the places, -1 before the
    // first key.
    int CursorPlace() const {
        const std::optional<layout::PlaceIndex> place = m_view->GetCursorPlace();
        return place ? place->Value() : -1;
    }

    MessageCatcher m_catcher;
    CTESUDoc m_doc;
    std::unique_ptr<CTESUView> m_view;
};

} // namespace tesu::test
