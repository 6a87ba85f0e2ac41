/*
 * Paints toolbar icons as vector drawings in code. DrawingFor maps a command id to the function
 * that draws its icon, and both public functions go through it, so HasBarIconArt is true for
 * exactly the ids that DrawBarIcon paints something for. DrawBarIcon prepares the image and a
 * scaled painter, and the drawing then works in grid units. The drawings share no state beyond the
 * outline colour: each sets its own pen and brush, and paints from back to front, so the order of
 * its shapes matters.
 */
#include "resources/bar_icons/bar_icon_art.h"

#include "resources/resource.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace tesu {

namespace {

using Drawing = void (*)(QPainter&);

const QColor kOutline(64, 64, 64);

// The outline through the corners, closed back to the first.
QPainterPath ClosedPath(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    // The list must hold at least one corner, as the first is read unchecked.
    path.moveTo(*corners.begin());
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner)
        path.lineTo(*corner);
    path.closeSubpath();
    return path;
}

void Page(QPainter& p, QRectF r) {
    const qreal fold = 3.5;
    const QPainterPath page = ClosedPath({{r.left(), r.top()},
                                          {r.right() - fold, r.top()},
                                          {r.right(), r.top() + fold},
                                          {r.right(), r.bottom()},
                                          {r.left(), r.bottom()}});
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    // The fold's path is left open: filling closes it along the diagonal, while the pen adds just
    // the two inner edges, the page having already drawn the diagonal.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(210, 210, 210));
    p.drawPath(corner);
}

void BlankPage(QPainter& p) {
    // Edges lie on half units so that a pen 1 wide fills whole grid cells: the left edge at 3.5
    // covers 3 to 4, which stays sharp at 16 pixels.
    Page(p, QRectF(3.5, 1.5, 9, 13));
}

void OpeningFolder(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(236, 196, 80));
    p.drawPath(
        ClosedPath({{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(252, 224, 130));
    // The front flap shares the back's bottom edge and is painted second, to cover it.
    p.drawPath(ClosedPath({{4.5, 7.5}, {15.0, 7.5}, {12.5, 13.5}, {1.5, 13.5}}));
}

void FloppyDisk(QPainter& p) {
    const QPainterPath disk =
        ClosedPath({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawPath(disk);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setBrush(QColor(50, 90, 170));
    // The disk's own blue again, so that the slot looks cut through the shutter.
    p.drawRect(QRectF(9, 10.5, 1.5, 3));
}

void Scissors(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 100), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 9.5), QPointF(11.5, 1.5));
    p.drawLine(QPointF(10.5, 9.5), QPointF(4.5, 1.5));
    p.setPen(QPen(QColor(180, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    // The loops' tops, at 12 - 2.5 = 9.5, are level with the blades' lower ends.
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
}

void TwoPages(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 8, 10));
    Page(p, QRectF(6.5, 4.5, 8, 10));
}

void Clipboard(QPainter& p) {
    p.setPen(QPen(QColor(100, 60, 20), 1));
    p.setBrush(QColor(180, 120, 60));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1, 1);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 4.5, 7, 9));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
}

void Printer(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 6));
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    // Painted after the body, so the sheet shows in front of it and runs past its lower edge, from
    // 12.5 to 14.5.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 170, 60));
    p.drawRect(QRectF(12, 8, 1.5, 1.5));
}

void QuestionMark(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(40, 100, 210));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The mark is drawn as strokes, not set in a font, so that it is the same on every machine.
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.4, 10.4, 3.4, 10.4, 6.0);
    hook.cubicTo(10.4, 7.6, 8.0, 7.8, 8.0, 9.6);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The hook's round cap ends at 9.6 + 1.0 = 10.6 and the dot starts at 12.2 - 1.15 = 11.05,
    // which keeps them apart.
    p.drawEllipse(QPointF(8.0, 12.2), 1.15, 1.15);
}

Drawing DrawingFor(UINT id) {
    switch (id) {
    case ID_FILE_NEW:
        return BlankPage;
    case ID_FILE_OPEN:
        return OpeningFolder;
    case ID_FILE_SAVE:
        return FloppyDisk;
    case ID_EDIT_CUT:
        return Scissors;
    case ID_EDIT_COPY:
        return TwoPages;
    case ID_EDIT_PASTE:
        return Clipboard;
    case ID_FILE_PRINT:
        return Printer;
    case ID_APP_ABOUT:
        return QuestionMark;
    default:
        return nullptr;
    }
}

} // namespace

bool HasBarIconArt(UINT id) {
    return DrawingFor(id) != nullptr;
}

// Each drawing works in a 16 x 16 grid and is scaled to the image's size.
QImage DrawBarIcon(UINT id, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; an id without a drawing returns this clear image.
    image.fill(Qt::transparent);
    if (const Drawing drawing = DrawingFor(id)) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Dividing by 16.0 keeps the fraction: a side of 24 scales by 1.5, where integer division
        // would give 1.
        painter.scale(side / 16.0, side / 16.0);
        drawing(painter);
    }
    return image;
}

} // namespace tesu
