#pragma once

// Where a screen reader or a magnifier is told a thing is: in the screen's own pixels. Qt 6.4's
// accessibility bridge passes on Qt's device-independent pixels, which at a scale factor of 2
// put everything at half its place and half its size.

#include <QAccessibleWidget>
#include <QRect>

class QWidget;

namespace tesu {

// global, in device-independent pixels of the screen widget is on, in that screen's pixels.
QRect ScreenPixels(const QWidget& widget, const QRect& global);

// A top-level window, such as the main frame, with its extents in the screen's pixels.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);
    QRect rect() const override;
};

} // namespace tesu
