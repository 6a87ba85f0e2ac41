#include "platform/window/keyboard_cursor.h"

#include "platform/window/window_messages.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cwchar>

namespace tesu {

UINT KeyMessageOf(const QKeyEvent& event) {
    // The keypad's keys count as the main ones; any other modifier leaves the press to Qt, such
    // as Shift+F10 or the accelerators.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    // Qt's code of a letter is its capital's, as the virtual key's is.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<UINT>(event.key());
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

// Row by row, the bands' pixels of each row written in one pass: on the sides, three of each
// colour at each end.
void DrawKeyboardCursor(QImage& image, const QRect& rect) {
    const qsizetype step = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const bits = reinterpret_cast<QRgb*>(image.bits());
    if ((rect & image.rect()) != rect || rect.width() < 4 * kCursorBand ||
        rect.height() < 4 * kCursorBand) {
        // Cut by the image's edge: side by side, clipped.
        for (int band = 0; band < 2; ++band)
            for (const QRect& side : CursorBandSides(rect, band * kCursorBand)) {
                const QRect clipped = side & image.rect();
                for (int y = clipped.top(); y <= clipped.bottom(); ++y)
                    std::fill(bits + y * step + clipped.left(),
                              bits + y * step + clipped.right() + 1, kBands[band]);
            }
        return;
    }
    QRgb* row = bits + rect.top() * step + rect.left();
    const int width = rect.width();
    const int height = rect.height();
    for (int y = 0; y < height; ++y, row += step) {
        const int depth = std::min(y, height - 1 - y);
        if (depth < 2 * kCursorBand) {
            // A whole row, written by the C library's widest stores.
            std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(kBands[0]),
                         static_cast<std::size_t>(width));
            if (depth >= kCursorBand)
                std::wmemset(reinterpret_cast<wchar_t*>(row + kCursorBand),
                             static_cast<wchar_t>(kBands[1]),
                             static_cast<std::size_t>(width - 2 * kCursorBand));
            continue;
        }
        for (int x = 0; x < kCursorBand; ++x) {
            row[x] = kBands[0];
            row[kCursorBand + x] = kBands[1];
            row[width - 1 - kCursorBand - x] = kBands[1];
            row[width - 1 - x] = kBands[0];
        }
    }
}

} // namespace tesu
