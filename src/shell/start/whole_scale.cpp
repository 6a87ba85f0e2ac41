/*
 * Makes Qt scale by whole numbers, both for the screens' factors and for QT_SCALE_FACTOR; it must
 * run before QApplication is constructed.
 */
#include "shell/start/whole_scale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace tesu {

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    bool number = false;
    const double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&number);
    if (!number || !std::isfinite(factor) || factor <= 0)
        return;
    // 1.5 becomes 2, while 0.4 would round to 0 and is raised to 1.
    const double whole = std::max(1.0, std::round(factor));
    if (whole != factor)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(whole, 'f', 0));
}

} // namespace tesu
