#include "shell/looks/look_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cstdlib>

namespace tesu {

namespace {

// Where the base styles put an item's check mark: Windows in a column of at least 12 pixels
// after a 2-pixel frame, Fusion in a 14-pixel box 7 pixels in.
QPoint MarkCentre(const QStyleOptionMenuItem& item, bool fusion) {
    const QRect& rect = item.rect;
    const int x = fusion ? rect.left() + 14 : rect.left() + 2 + std::max(item.maxIconWidth, 12) / 2;
    return {x, rect.center().y()};
}

// A disabled image keeps the tones of its drawing in grey at a quarter of their distance from the
// bar's ground, yet each at least kLeastContrast levels off the ground, so that a drawing in tones
// near the ground's (grey scissors on the black look's grey bar) still shows.
constexpr int kLeastContrast = 32;

// The grey level a pixel of grey `tone` shows at when disabled over a ground of grey `ground`;
// a tone on the ground itself goes the way of the look's disabled text, `inkSide`.
int DisabledGrey(int tone, int ground, int inkSide) {
    const int quarter = (tone - ground) / 4;
    if (std::abs(quarter) >= kLeastContrast)
        return ground + quarter;
    int side = tone > ground ? 1 : tone < ground ? -1 : inkSide;
    if (ground + side * kLeastContrast < 0 || ground + side * kLeastContrast > 255)
        side = -side;
    return ground + side * kLeastContrast;
}

} // namespace

LookStyle::LookStyle(const QString& baseName) : QProxyStyle(QStyleFactory::create(baseName)) {}

// The base styles draw a check mark for a group's chosen item, or a radio mark in a colour
// that can vanish on a look's menu ground; every look draws the same disc in the item's text
// colour instead.
void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || item == nullptr ||
        item->checkType != QStyleOptionMenuItem::Exclusive || !item->checked) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem unmarked(*item);
    unmarked.checked = false;
    QProxyStyle::drawControl(element, &unmarked, painter, widget);

    const bool selected = item->state.testFlag(State_Selected);
    const bool fusion =
        baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
    const QColor colour =
        item->palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawEllipse(QPointF(MarkCentre(*item, fusion)), 3.5, 3.5);
    painter->restore();
}

QPixmap LookStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                       const QStyleOption* option) const {
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    const QPalette& palette = option != nullptr ? option->palette : QApplication::palette();
    const int ground = qGray(palette.color(QPalette::Active, QPalette::Window).rgb());
    const int inkSide =
        qGray(palette.color(QPalette::Disabled, QPalette::WindowText).rgb()) >= ground ? 1 : -1;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = DisabledGrey(qGray(line[x]), ground, inkSide);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    return faded;
}

} // namespace tesu
