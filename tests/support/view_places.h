#pragma once

// Where the game view shows its places, in view coordinates, and what a piece looks like
// there: the pieces' own images, taken from the program's resources.

#include "rules/piece.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace tesu::testing {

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

inline QImage PieceImage(PieceCode code) {
    return QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(313 + ImageIndexOf(code)))
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace tesu::testing
