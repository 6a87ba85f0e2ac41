#pragma once

// The pixels of one window, and everything that decides them: where the window draws (its
// target), what is invalid and waits for a paint, the contexts open on it, the keyboard cursor
// shown over it, and the flush that brings each user action to the screen as one frame.
//
// The window's widget only hands Qt's events over; like a window owning its QBackingStore,
// this class decides when pixels are drawn and when they are sent.

#include "platform/draw/dc.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <vector>

class QBackingStore;
class QPaintDevice;
class QWidget;

namespace tesu {

class WindowPixels : public QObject {
public:
    // paint draws the whole window on a paint context, clipped to what is invalid.
    explicit WindowPixels(std::function<void(CDC*)> paint);
    ~WindowPixels() override;
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    // The widget whose pixels these are; until it is set, and after it goes, contexts draw
    // on nothing.
    void SetWidget(QWidget* widget);

    // The pixels a new context draws on; contexts open together share them. Closing the last
    // one sends what they drew to the screen once the event at hand is done.
    QImage* OpenContext();
    void CloseContext(const QRegion& drawn);

    // Adds the area (null: all of the window) to what the next paint erases, if asked to,
    // and draws; and that paint, asked for of Qt.
    void Invalidate(const QRect* area, bool erase);
    // Serves what is invalid now.
    void Update();

    // Qt's events of the widget. A paint of the region onto the device, the widget's origin
    // at origin in it.
    void Paint(QPaintDevice* device, QPoint origin, const QRegion& region);
    void Resized();

    // The keyboard cursor, over the picture and never part of it.
    void ShowCursor(const QRect& rect);
    void HideCursor();
    bool CursorShown() const { return m_cursorShown; }

    // A copy of the window's picture, without the keyboard cursor.
    QImage Picture() const;

protected:
    void customEvent(QEvent* event) override;

private:
    QBackingStore* Store() const;
    // The one decision of where the window draws: the widget's pixels in the store, as an
    // image over them, where it draws in place; else null, and it draws on its surface.
    QImage InPlaceTarget() const;
    QImage StoreImageIn(QPaintDevice* device, QPoint origin) const;
    // Which store holds the window's drawing: its image, the widget's place and size in it.
    struct StoreIdentity {
        std::int64_t image = -1;
        QPoint origin;
        QSize size;
        bool operator==(const StoreIdentity&) const = default;
    };
    StoreIdentity CurrentIdentity() const;
    // A copy of the store's pixels where they hold the window's drawing, else null.
    QImage StoreCopy() const;

    // Around anything that draws on the target: on the store, its paint begun and ended and
    // the cursor lifted off its pixels and put back. Nested, they share one target.
    QImage* BeginDrawing();
    void EndDrawing(const QRegion& drawn);
    // Takes the store over as the target, from the surface if there is one; painting when a
    // paint of Qt's is drawing on it, which serves what becomes invalid here.
    void TakeStore(bool painting);
    void EnsureSurface();

    QRegion ServePaint(QImage& target, const QRegion& bounds);
    void InvalidateAll();

    void LiftCursor();
    // Returns the area whose pixels the cursor changed since it was lifted.
    QRegion PlaceCursor();
    void PutBackUnderCursor(QImage& image) const;
    void ScheduleFlush(const QRegion& area);
    void Flush();

    std::function<void(CDC*)> m_paint;
    QPointer<QWidget> m_widget;

    // Where the window's drawing is: the surface while it is not null, else the store.
    QImage m_surface;
    QImage m_store; // over the store's pixels while something draws there
    StoreIdentity m_drawnIn;
    int m_drawings = 0;
    QImage* m_drawingOn = nullptr;
    QRegion m_drawn;

    bool m_invalid = true;
    bool m_invalidAll = true;
    QRegion m_invalidArea;
    bool m_erase = true;

    bool m_cursorShown = false;
    QRect m_cursor;
    // Where the cursor is drawn in the store's pixels, what it covers there, and where it was
    // lifted from for the drawing at hand.
    bool m_cursorPlaced = false;
    QRect m_placedCursor;
    std::vector<QRgb> m_underCursor;
    QRect m_liftedCursor;

    QRegion m_unflushed;
    bool m_flushPosted = false;
};

} // namespace tesu
