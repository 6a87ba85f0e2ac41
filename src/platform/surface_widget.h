#pragma once

// The Qt widget behind a CWnd: it shows what the window draws and turns Qt's events into the
// window's messages.

#include "platform/x11_windows.h"

#include <QImage>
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

    // The widget's pixels in place, in the backing store Qt paints the window into, where that
    // is a 32-bit image at one device pixel per pixel (X11 and the offscreen platform): an
    // image over them that a context can draw on, or null. It stays valid until the drawing
    // ends, which brings what was drawn to the screen.
    QImage* BeginScreenDrawing();
    void EndScreenDrawing(const QRegion& drawn);
    // Whether the pixels are where the window's drawing last went: the same backing store of
    // the same size, the widget in the same place; and the note that its whole drawing is
    // there now.
    bool HoldsDrawing(const QImage& screen) const;
    void RememberDrawing(const QImage& screen);
    // A copy of those pixels, or a null image where they cannot be read so.
    QImage ScreenCopy() const;

protected:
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
    bool CopyToTarget(const QImage& surface, const QRegion& region) const;
    // An image over the widget's pixels in the device, the widget's origin at origin.
    QImage PixelsIn(QPaintDevice* device, QPoint origin) const;
    QPoint OriginInWindow() const;

    CWnd& m_owner;
    ExposeWatch m_exposeWatch;
    QPoint m_pointerAtCursorShow;
    QImage m_screen;
    int m_screenDrawings = 0; // contexts drawing on m_screen
    const uchar* m_drawnFirst = nullptr;
    qsizetype m_drawnStride = 0;
    QSize m_drawnStoreSize;
};

} // namespace tesu
