#pragma once

// The Qt widget behind a CWnd: it hands Qt's paint and geometry events to the window's pixels
// and turns Qt's input events into the window's messages.

#include "platform/window/x11_windows.h"

#include <QWidget>

namespace tesu {

class WindowMessages;
class WindowPixels;

class SurfaceWidget : public QWidget {
    Q_OBJECT

public:
    SurfaceWidget(WindowMessages& owner, WindowPixels& pixels, QWidget* parent);

    QSize sizeHint() const override;
    WindowMessages& Owner() const { return m_owner; }

    // While the keyboard cursor shows, a move of the pointer away from where it was when the
    // cursor was shown hides it again.
    void WatchPointerFromNow();
    void StopWatchingPointer();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowMessages& m_owner;
    WindowPixels& m_pixels;
    ExposeWatch m_exposeWatch;
    QPoint m_pointerAtCursorShow;
};

} // namespace tesu
