#include "platform/surface_widget.h"

#include "platform/keyboard_cursor.h"
#include "platform/narrow_rows.h"
#include "platform/window.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace tesu {

namespace {

UINT KeyFlags(const QMouseEvent& event) {
    UINT flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event.buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

CPoint ClientPoint(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

// An area that the window system uncovered is a paint request like the others.
SurfaceWidget::SurfaceWidget(CWnd& owner, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_exposeWatch(*this, [&owner](const QRect& area) {
          const CRect rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
          owner.InvalidateRect(&rect, TRUE);
      }) {
    // The surface covers every pixel, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Focus lets the keyboard's menu key reach the window.
    setFocusPolicy(Qt::StrongFocus);
}

QSize SurfaceWidget::sizeHint() const {
    const CRect preferred = m_owner.GetPreferredClientRect();
    if (preferred.Width() <= 0 || preferred.Height() <= 0)
        return QWidget::sizeHint();
    return {preferred.Width(), preferred.Height()};
}

namespace {

// Where the backing store is one image that stays the window's between paints. A Wayland
// backing store hands its buffers to the compositor and paints into another.
bool PixelsStay() {
    static const bool stay = QGuiApplication::platformName() == QLatin1String("xcb") ||
                             QGuiApplication::platformName() == QLatin1String("offscreen");
    return stay;
}

// Pixels a context can write as they are: 32 bits each, opaque, one device pixel per pixel.
bool Writable(const QPaintDevice* device) {
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    return (image->format() == QImage::Format_RGB32 ||
            image->format() == QImage::Format_ARGB32_Premultiplied) &&
           image->devicePixelRatio() == 1.0;
}

// The backing store's pixels once it has them, where they stay: asked before its first
// sizing, Qt's scaled backing store would read a device that is not there yet, and a Wayland
// one would make a buffer outside a paint.
QPaintDevice* StorePixels(QBackingStore* store) {
    return PixelsStay() && store != nullptr && !store->size().isEmpty() ? store->paintDevice()
                                                                        : nullptr;
}

} // namespace

// Painted into the backing store, the window's drawing lives there: a paint serves what is
// invalid in place and leaves the rest as it is. Otherwise (another device, a scaled screen,
// the keyboard cursor showing over the pixels) the window keeps a surface of its own and the
// paint shows it.
void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    QBackingStore* store = backingStore();
    const bool intoStore = device != nullptr && device == StorePixels(store);
    if (intoStore && m_owner.MayDrawOnScreen(event->region().contains(rect()))) {
        if (QImage screen = PixelsIn(device, -offset); !screen.isNull()) {
            // The window's first showing brings what was drawn before it over once. Pixels
            // that are no longer where the window drew them (a new backing store, the widget
            // moved in its window) are lost, as under another window: all of it is repainted.
            if (!m_owner.m_surface.isNull() && !m_owner.m_invalidAll)
                CopyToTarget(m_owner.m_surface, event->region());
            else if (m_owner.m_surface.isNull() && !HoldsDrawing(screen))
                m_owner.InvalidateAll();
            m_owner.m_surface = QImage();
            RememberDrawing(screen);
            if (m_owner.m_invalid) {
                m_owner.ServePaint(screen, event->region());
                // What lay outside this paint stays invalid, for a paint of its own.
                if (m_owner.m_invalid)
                    update(m_owner.m_invalidArea);
            }
            return;
        }
    }
    // Another device (a grab of the widget) is shown what the screen shows.
    QImage shown = !intoStore && m_owner.m_surface.isNull() ? ScreenCopy() : QImage();
    if (shown.isNull()) {
        m_owner.EnsureSurface();
        if (m_owner.m_invalid)
            m_owner.ServePaint(m_owner.m_surface, QRegion(rect()));
    }
    const QImage& source = shown.isNull() ? m_owner.m_surface : shown;
    if (!CopyToTarget(source, event->region())) {
        QPainter painter(this);
        // Clipped to one rectangle at a time, the raster engine copies rows whole; under the
        // event's region of several rectangles it would blend pixel by pixel.
        for (const QRect& rect : event->region()) {
            painter.setClipRect(rect);
            painter.drawImage(rect, source, rect);
        }
    }
    if (m_owner.m_keyboardCursorShown && event->region().intersects(m_owner.m_keyboardCursor)) {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        PaintKeyboardCursor(painter, m_owner.m_keyboardCursor);
    }
}

QImage SurfaceWidget::PixelsIn(QPaintDevice* device, QPoint origin) const {
    if (!Writable(device) || width() <= 0 || height() <= 0)
        return {};
    auto* image = static_cast<QImage*>(device);
    if (!image->rect().contains(QRect(origin, size())))
        return {};
    uchar* first =
        image->bits() + origin.y() * image->bytesPerLine() + origin.x() * qsizetype(sizeof(QRgb));
    return QImage(first, width(), height(), image->bytesPerLine(), image->format());
}

QPoint SurfaceWidget::OriginInWindow() const {
    return mapTo(window(), QPoint(0, 0));
}

QImage* SurfaceWidget::BeginScreenDrawing() {
    QBackingStore* store = isVisible() ? backingStore() : nullptr;
    const QPoint origin = OriginInWindow();
    if (PixelsIn(StorePixels(store), origin).isNull())
        return nullptr;
    store->beginPaint(QRegion(QRect(origin, size())));
    // A context opened while another draws shares its image, which stays until both are done.
    if (m_screenDrawings == 0)
        m_screen = PixelsIn(store->paintDevice(), origin);
    if (m_screen.isNull()) {
        store->endPaint();
        return nullptr;
    }
    ++m_screenDrawings;
    // Drawn on pixels that are not the window's any more, the drawing is there until the
    // repaint that is due.
    if (!HoldsDrawing(m_screen)) {
        m_owner.InvalidateAll();
        update();
    }
    return &m_screen;
}

void SurfaceWidget::EndScreenDrawing(const QRegion& drawn) {
    QBackingStore* store = backingStore();
    if (--m_screenDrawings == 0)
        m_screen = QImage();
    if (store == nullptr)
        return;
    store->endPaint();
    if (!drawn.isEmpty())
        store->flush(drawn.translated(OriginInWindow()));
}

bool SurfaceWidget::HoldsDrawing(const QImage& screen) const {
    return screen.constBits() == m_drawnFirst && screen.bytesPerLine() == m_drawnStride &&
           backingStore()->size() == m_drawnStoreSize;
}

void SurfaceWidget::RememberDrawing(const QImage& screen) {
    m_drawnFirst = screen.constBits();
    m_drawnStride = screen.bytesPerLine();
    m_drawnStoreSize = backingStore()->size();
}

QImage SurfaceWidget::ScreenCopy() const {
    const QImage screen =
        PixelsIn(StorePixels(isVisible() ? backingStore() : nullptr), OriginInWindow());
    return screen.isNull() || !HoldsDrawing(screen) ? QImage() : screen.copy();
}

// Where the widget is painted into a 32-bit image at one device pixel per pixel (the backing
// store on X and on the offscreen platform), the rows are copied straight into it: the bytes a
// painter would copy too, the surface being opaque, without its clipping and set-up for each
// rectangle.
bool SurfaceWidget::CopyToTarget(const QImage& surface, const QRegion& region) const {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (!Writable(device) || surface.format() != QImage::Format_RGB32 ||
        surface.devicePixelRatio() != 1.0)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QRect shared = surface.rect() & target->rect().translated(offset);
    const qsizetype into = target->bytesPerLine();
    const qsizetype from = surface.bytesPerLine();
    uchar* const targetBits = target->bits();
    const uchar* const surfaceBits = surface.constBits();
    for (const QRect& area : region) {
        const QRect rect = area & shared;
        if (rect.isEmpty())
            continue;
        const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
        uchar* out = targetBits + (rect.top() - offset.y()) * into +
                     (rect.left() - offset.x()) * qsizetype(sizeof(QRgb));
        const uchar* in = surfaceBits + rect.top() * from + rect.left() * qsizetype(sizeof(QRgb));
        if (rect.width() < kNarrowRow) {
            CopyNarrowRows(reinterpret_cast<QRgb*>(out), into / qsizetype(sizeof(QRgb)),
                           reinterpret_cast<const QRgb*>(in), from / qsizetype(sizeof(QRgb)),
                           rect.height(), rect.width());
            continue;
        }
        for (int row = 0; row < rect.height(); ++row, out += into, in += from)
            std::memcpy(out, in, bytes);
    }
    return true;
}

// The next paint draws the whole window anew, into the backing store where it can.
void SurfaceWidget::resizeEvent(QResizeEvent*) {
    if (m_owner.m_openContexts == 0)
        m_owner.m_surface = QImage();
    m_owner.InvalidateRect(nullptr, TRUE);
}

// A window moved within its parent is painted whole at its new place, as one the window system
// moves without taking its pixels along.
void SurfaceWidget::moveEvent(QMoveEvent*) {
    m_owner.InvalidateRect(nullptr, TRUE);
}

// A first show and a restore from minimised both arrive here; either repaints the window.
void SurfaceWidget::showEvent(QShowEvent*) {
    m_owner.InvalidateRect(nullptr, TRUE);
}

void SurfaceWidget::WatchPointerFromNow() {
    m_pointerAtCursorShow = QCursor::pos();
    setMouseTracking(true);
}

void SurfaceWidget::StopWatchingPointer() {
    setMouseTracking(false);
}

// Qt also sends a move when a window above the view goes, with the pointer where it was: only
// a pointer that has really moved hides the keyboard cursor.
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton ||
        event->globalPosition().toPoint() != m_pointerAtCursorShow)
        m_owner.HideKeyboardCursor();
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
    m_owner.HideKeyboardCursor();
    if (event->button() == Qt::LeftButton)
        m_owner.OnLButtonDown(KeyFlags(*event), ClientPoint(*event));
    else if (event->button() == Qt::RightButton)
        m_owner.OnRButtonDown(KeyFlags(*event), ClientPoint(*event));
}

// Qt delivers the second press of a double click only as this event. A right double click
// is a message of its own that the window does not handle, so it is not a second press.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_owner.OnLButtonDblClk(KeyFlags(*event), ClientPoint(*event));
}

// Qt hands the release to the widget that took the press; without a capture of the mouse the
// release belongs to the window under the pointer, which may be another one.
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton &&
        PointerIsOver(*this, event->globalPosition().toPoint()))
        m_owner.OnRButtonUp(KeyFlags(*event), ClientPoint(*event));
}

// The mouse's request is served by the right button's release; taking it here keeps a parent
// from showing a menu of its own.
void SurfaceWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        m_owner.OnContextMenu(&m_owner, CPoint{-1, -1});
}

// Shift+F10 is the keyboard's other request for the context menu, beside the menu key.
void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        m_owner.OnContextMenu(&m_owner, CPoint{-1, -1});
        return;
    }
    if (const UINT key = KeyMessageOf(*event); key != 0) {
        event->accept();
        m_owner.OnKeyDown(key, static_cast<UINT>(event->count()),
                          event->isAutoRepeat() ? UINT{KF_REPEAT} : UINT{0});
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tesu
