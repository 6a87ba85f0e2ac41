#include "platform/keyboard_cursor.h"

#include "platform/narrow_rows.h"
#include "platform/window.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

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
    default:
        return 0;
    }
}

std::array<QRect, 4> CursorBandSides(const QRect& rect, int inset) {
    const QRect outer = rect.adjusted(inset, inset, -inset, -inset);
    const QRect inner = outer.adjusted(kCursorBand, kCursorBand, -kCursorBand, -kCursorBand);
    return {
        QRect(outer.left(), outer.top(), outer.width(), kCursorBand),
        QRect(outer.left(), inner.top(), kCursorBand, inner.height()),
        QRect(inner.right() + 1, inner.top(), kCursorBand, inner.height()),
        QRect(outer.left(), inner.bottom() + 1, outer.width(), kCursorBand),
    };
}

QRegion KeyboardCursorArea(const QRect& rect) {
    QRegion area;
    for (const QRect& side : CursorBandSides(rect, 0))
        area += side;
    for (const QRect& side : CursorBandSides(rect, kCursorBand))
        area += side;
    return area;
}

namespace {

constexpr QRgb kBands[] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

} // namespace

void PaintKeyboardCursor(QPainter& painter, const QRect& rect) {
    for (int band = 0; band < 2; ++band)
        for (const QRect& side : CursorBandSides(rect, band * kCursorBand))
            painter.fillRect(side, QColor::fromRgb(kBands[band]));
}

void DrawKeyboardCursor(QImage& image, const QRect& rect) {
    const qsizetype step = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
    for (int band = 0; band < 2; ++band)
        for (const QRect& side : CursorBandSides(rect, band * kCursorBand)) {
            const QRect clipped = side & image.rect();
            if (clipped.isEmpty())
                continue;
            QRgb* row = bits + clipped.top() * step + clipped.left();
            if (clipped.width() < kNarrowRow) {
                FillNarrowRows(row, step, clipped.height(), clipped.width(), kBands[band]);
                continue;
            }
            for (int y = 0; y < clipped.height(); ++y, row += step)
                std::fill(row, row + clipped.width(), kBands[band]);
        }
}

} // namespace tesu
