#pragma once

// What the X server knows of the windows: which parts another window uncovered, and which
// window the pointer is over. Qt alone shows its own copy of an uncovered area, and gives a
// button's release to the widget that took the press.

#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace tesu {

// Calls exposed with each area of widget (in its coordinates) that X11 reports uncovered,
// until the returned object goes. Nothing is reported under a compositor or another platform.
class ExposeWatch {
public:
    ExposeWatch(QWidget& widget, std::function<void(const QRect&)> exposed);
    ~ExposeWatch();
    ExposeWatch(const ExposeWatch&) = delete;
    ExposeWatch& operator=(const ExposeWatch&) = delete;

    QWidget& Widget() const { return m_widget; }
    void Report(const QRect& area) const { m_exposed(area); }

private:
    QWidget& m_widget;
    std::function<void(const QRect&)> m_exposed;
};

// True when the pointer, at globalPoint, is over widget: within it, and on X11 with no other
// window (another program's, a menu, a tool tip) in front of it there. Elsewhere only the
// widget's bounds count.
bool PointerIsOver(const QWidget& widget, QPoint globalPoint);

} // namespace tesu
