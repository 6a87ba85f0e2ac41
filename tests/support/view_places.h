#pragma once

// Where the game view shows its places, in view coordinates, and what a piece looks like
// there: the pieces' own images, taken from the program's resources.

#include "rules/piece.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace tesu::test {

inline const QRgb kPanel = qRgb(240, 240, 240);
inline const QRgb kSelection = qRgb(255, 170, 170);
inline const QRgb kDestination = qRgb(170, 170, 255);

// Top-left of the 80 x 80 image square of a board cell or hand slot.
inline QPoint CellOrigin(int file, int rank) {
    return {646 - 90 * file, 8 + 90 * rank};
}
inline QPoint HandOrigin(int player, int col, int row) {
    return player == 1 ? QPoint(924 - 90 * col, 98 + 90 * row)
                       : QPoint(188 - 90 * col, 8 + 90 * row);
}
inline QPoint Centre(QPoint origin) {
    return origin + QPoint(40, 40);
}

// Whether the view shows the keyboard cursor whole over the image square at that origin: along
// every side a band 3 pixels wide of black at its edge and one of white inside it.
inline bool KeyboardCursorAt(const QImage& view, QPoint origin) {
    for (int along = 0; along < 80; ++along)
        for (int depth = 0; depth < 6; ++depth) {
            const QRgb band = depth < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            const bool inCorner = along < depth || along > 79 - depth;
            if (inCorner)
                continue;
            for (const QPoint p : {QPoint(along, depth), QPoint(along, 79 - depth),
                                   QPoint(depth, along), QPoint(79 - depth, along)})
                if ((view.pixel(origin + p) | 0xFF000000u) != band)
                    return false;
        }
    return true;
}

inline QImage PieceImage(PieceCode code) {
    return QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(313 + ImageIndexOf(code)))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace tesu::test
