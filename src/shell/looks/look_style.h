#pragma once

// The Qt style of a visual style: the base style as Qt draws it, with the marks every look
// must show: a radio mark for the chosen item of a group, and disabled images that are plainly
// faded yet visible whatever the ground.

#include <QProxyStyle>

namespace tesu {

class LookStyle : public QProxyStyle {
    Q_OBJECT

public:
    // baseName: a style QStyleFactory knows, such as "Windows" or "Fusion".
    explicit LookStyle(const QString& baseName);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* option) const override;
};

} // namespace tesu
