#include "shell/looks/look_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace tesu {

namespace {

// Where the base styles put an item's check mark: Windows in a column of at least 12 pixels
// after a 2-pixel frame, Fusion in a 14-pixel box 7 pixels in.
QPoint MarkCentre(const QStyleOptionMenuItem& item, bool fusion) {
    const QRect& rect = item.rect;
    const int x = fusion ? rect.left() + 14 : rect.left() + 2 + std::max(item.maxIconWidth, 12) / 2;
    return {x, rect.center().y()};
}

// A disabled image keeps its shape in grey at a quarter of its strength.
constexpr double kDisabledOpacity = 0.25;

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
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, static_cast<int>(qAlpha(line[x]) * kDisabledOpacity));
        }
    }
    QPixmap faded = QPixmap::fromImage(image);
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    return faded;
}

} // namespace tesu
