#include "resources/pieces/piece_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace tesu {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kTriangleGround(150, 150, 150);
const QColor kBottomEdge(64, 64, 64);

enum Kind { Ring = 1, Square, Star, Disk, Triangle, CircledTriangle, Horse };

// Painter coordinates run along pixel edges: pixel (x, y) is the square (x, y)-(x+1, y+1).
// The figures are laid out in pixels; these turn pixel positions into painter coordinates.
QPointF Centre(double x, double y) {
    return {x + 0.5, y + 0.5};
}

// The pixels left..right and top..bottom, inclusive.
QRectF Pixels(int left, int top, int right, int bottom) {
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

QPainterPath Ellipse(const QRectF& bounds) {
    QPainterPath path;
    path.addEllipse(bounds);
    return path;
}

QPainterPath Polygon(const QPolygonF& points) {
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath RingFigure() {
    QPainterPath path = Ellipse(Pixels(11, 12, 67, 67));
    path.addEllipse(Pixels(25, 25, 53, 53));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Four points joined by sides that curve inwards: each side is a quadratic curve whose middle
// lies on the diagonal between its two points, 19 pixels from the centre.
QPainterPath StarFigure() {
    const QPointF centre = Centre(39.5, 40);
    const QPointF points[] = {Centre(39.5, 7), Centre(73, 40), Centre(38.5, 73), Centre(7, 40)};
    constexpr double waist = 19.0;
    QPainterPath path(points[0]);
    for (int i = 0; i < 4; ++i) {
        const QPointF from = points[i];
        const QPointF to = points[(i + 1) % 4];
        const QPointF chordMiddle = (from + to) / 2;
        const QPointF outwards = chordMiddle - centre;
        const double length = std::hypot(outwards.x(), outwards.y());
        const QPointF middle = centre + outwards * (waist / length);
        // A quadratic curve passes through 1/4 from + 1/2 control + 1/4 to at its middle.
        path.quadTo(2 * middle - chordMiddle, to);
    }
    path.closeSubpath();
    return path;
}

// A triangle standing on base row baseRow from baseLeft to baseRight with its apex at pixel
// (apexX, apexRow); it points up when the apex lies above the base.
QPainterPath TriangleFigure(int apexX, int apexRow, int baseRow, int baseLeft, int baseRight) {
    const bool up = apexRow < baseRow;
    const double apexY = up ? apexRow : apexRow + 1;
    const double baseY = up ? baseRow + 1 : baseRow;
    return Polygon(
        {QPointF(apexX + 0.5, apexY), QPointF(baseRight + 1, baseY), QPointF(baseLeft, baseY)});
}

// A horse's head facing left: straight neck and jaw, and a forehead that bends smoothly from
// the nose to the ear through the given pixels.
QPainterPath HorseFigure() {
    const QPointF earTip = Centre(43, 9);
    const double base = 75; // the bottom of pixel row 74
    QPainterPath path(earTip);
    path.lineTo(62.5, base);
    path.lineTo(19.5, base);
    path.lineTo(Centre(33, 35));
    path.lineTo(Centre(21, 35));
    path.lineTo(Centre(16, 37));
    path.lineTo(Centre(12, 32));

    // Catmull-Rom through the forehead, as cubic curves.
    const QPointF forehead[] = {Centre(12, 32), Centre(15, 27), Centre(26, 20),
                                Centre(33, 15), Centre(40, 12), earTip};
    constexpr int count = sizeof forehead / sizeof forehead[0];
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF before = forehead[i > 0 ? i - 1 : i];
        const QPointF after = forehead[i + 2 < count ? i + 2 : i + 1];
        path.cubicTo(forehead[i] + (forehead[i + 1] - before) / 6,
                     forehead[i + 1] - (after - forehead[i]) / 6, forehead[i + 1]);
    }
    path.closeSubpath();
    return path;
}

QImage Ground(const QColor& colour) {
    QImage image(kPieceImageSize, kPieceImageSize, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void Fill(QImage& image, const QPainterPath& figure, const QColor& colour) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(figure);
}

// Black along the top and the sides, dark grey along the bottom: every piece keeps a visible
// edge, whatever its ground.
void DrawOutline(QImage& image) {
    const int last = kPieceImageSize - 1;
    for (int i = 0; i < kPieceImageSize; ++i) {
        image.setPixelColor(i, 0, kBlack);
        image.setPixelColor(0, i, kBlack);
        image.setPixelColor(last, i, kBlack);
    }
    for (int x = 0; x < kPieceImageSize; ++x) {
        image.setPixelColor(x, last, kBottomEdge);
    }
}

// Player 1's figure in black on white, without the outline.
QImage FirstPlayerFigure(int kind) {
    QImage image = Ground(kWhite);
    switch (kind) {
    case Ring:
        Fill(image, RingFigure(), kBlack);
        break;
    case Square:
        Fill(image, Polygon(Pixels(17, 15, 63, 63)), kBlack);
        break;
    case Star:
        Fill(image, StarFigure(), kBlack);
        break;
    case Disk:
        Fill(image, Ellipse(Pixels(11, 12, 67, 67)), kBlack);
        break;
    case Horse:
        Fill(image, HorseFigure(), kBlack);
        break;
    }
    return image;
}

// The triangle kinds keep their colours for both owners and point the way their owner moves.
QImage TriangleImage(int kind, int owner) {
    QImage image = Ground(kTriangleGround);
    const bool up = owner == 1;
    if (kind == Triangle) {
        Fill(image, up ? TriangleFigure(39, 19, 58, 16, 62) : TriangleFigure(39, 61, 22, 16, 61),
             kBlack);
    } else {
        Fill(image, Ellipse(Pixels(10, 12, 66, 67)), kBlack);
        Fill(image, up ? TriangleFigure(38, 14, 53, 16, 60) : TriangleFigure(37, 64, 26, 15, 58),
             kWhite);
    }
    return image;
}

} // namespace

QImage DrawPieceImage(int kind, int owner) {
    QImage image;
    if (kind == Triangle || kind == CircledTriangle) {
        image = TriangleImage(kind, owner);
    } else {
        image = FirstPlayerFigure(kind);
        if (owner == 2) {
            image.invertPixels();
            if (kind == Horse) {
                image = image.mirrored(true, true);
            }
        }
    }
    DrawOutline(image);
    return image;
}

} // namespace tesu
