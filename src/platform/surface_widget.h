#pragma once

// The Qt widget behind a CWnd: it shows the window's surface and turns Qt's events into the
// window's messages.

#include "platform/x11_windows.h"

#include <QWidget>

namespace tesu {

class CWnd;

class SurfaceWidget : public QWidget {
    Q_OBJECT

public:
    SurfaceWidget(CWnd& owner, QWidget* parent);

    QSize sizeHint() const override;
    CWnd& Owner() const { return m_owner; }

    // While the keyboard cursor shows, a move of the pointer away from where it was when the
    // cursor was shown hides it again.
    void WatchPointerFromNow();
    void StopWatchingPointer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool CopyToTarget(const QRegion& region) const;

    CWnd& m_owner;
    ExposeWatch m_exposeWatch;
    QPoint m_pointerAtCursorShow;
};

} // namespace tesu
