#include "platform/window/accessible_extents.h"

#include <QScreen>
#include <QWidget>

namespace tesu {

// A screen keeps its own pixels' origin; from there each device-independent pixel is the
// scale's number of the screen's own.
QRect ScreenPixels(const QWidget& widget, const QRect& global) {
    const QScreen* screen = widget.screen();
    if (screen == nullptr || global.isNull())
        return global;
    const qreal scale = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPoint from = global.topLeft() - origin;
    return {origin + QPoint(qRound(from.x() * scale), qRound(from.y() * scale)),
            QSize(qRound(global.width() * scale), qRound(global.height() * scale))};
}

WindowAccessible::WindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QRect WindowAccessible::rect() const {
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}

} // namespace tesu
