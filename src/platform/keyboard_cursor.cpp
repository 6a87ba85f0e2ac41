/*
 * Maps Qt key presses to virtual-key codes and paints the dashed keyboard cursor. The two
 * functions are independent and keep no state between calls.
 */
#include "platform/keyboard_cursor.h"

#include "platform/window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace tesu {

UINT KeyMessageOf(const QKeyEvent& event) {
    // The keypad's keys count as the main ones; any other modifier leaves the press to Qt, such
    // as Shift+F10 or the accelerators.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (event.key()) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_H:
        return 'H';
    default:
        return 0;
    }
}

void PaintKeyboardCursor(QPainter& painter, const QRect& rect) {
    constexpr int kWidth = 2;
    constexpr qreal kDash = 3; // in pen widths: 6 pixels
    // A pen paints half its width on either side of its path, so the path lies 1 pixel in: a 20 by
    // 10 rect gives an 18 by 8 line.
    const QRectF line =
        QRectF(rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The solid white goes first and shows through the gaps of the black. Flat caps keep dash and
    // gap equal; square ones would lengthen each dash.
    QPen white(Qt::white, kWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(white);
    painter.drawRect(line);
    QPen black(Qt::black, kWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    black.setDashPattern({kDash, kDash});
    painter.setPen(black);
    painter.drawRect(line);
}

} // namespace tesu
