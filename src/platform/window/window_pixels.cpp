#include "platform/window/window_pixels.h"

#include "platform/draw/narrow_rows.h"
#include "platform/window/keyboard_cursor.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace tesu {

namespace {

// Where the backing store is one image that stays the window's between paints (X11, the
// offscreen platform). A Wayland backing store hands its buffers to the compositor and paints
// into another.
bool PixelsStay() {
    static const bool stay = QGuiApplication::platformName() == QLatin1String("xcb") ||
                             QGuiApplication::platformName() == QLatin1String("offscreen");
    return stay;
}

// Pixels a context can write as they are: 32 bits each, one device pixel per pixel. Qt's X11
// store of an opaque window is premultiplied ARGB for speed, its alpha unused.
bool Writable(const QPaintDevice* device) {
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    return (image->format() == QImage::Format_RGB32 ||
            image->format() == QImage::Format_ARGB32_Premultiplied) &&
           image->devicePixelRatio() == 1.0;
}

// The rows of the rectangles in one image copied into the same places of another.
void CopyRects(QImage& into, const QImage& from, const QRegion& region) {
    const QRect shared = into.rect() & from.rect();
    const qsizetype outStep = into.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype inStep = from.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const out = reinterpret_cast<QRgb*>(into.bits());
    const QRgb* const in = reinterpret_cast<const QRgb*>(from.constBits());
    for (const QRect& area : region) {
        const QRect rect = area & shared;
        if (rect.isEmpty())
            continue;
        CopyRows(out + rect.top() * outStep + rect.left(), outStep,
                 in + rect.top() * inStep + rect.left(), inStep, rect.height(), rect.width());
    }
}

// The cursor's pixels of an image, visited as runs: whole rows along the top and the bottom,
// and both bands' pixels at each end of the rows between.
template <class Visit>
void ForEachCursorRun(QRgb* bits, qsizetype step, const QRect& rect, Visit&& visit) {
    QRgb* row = bits + rect.top() * step + rect.left();
    const int width = rect.width();
    const int height = rect.height();
    constexpr int kEnds = 2 * kCursorBand;
    // A square too small for rows between (cut by the window's edge) is kept whole.
    const bool small = width < 2 * kEnds || height < 2 * kEnds;
    for (int y = 0; y < height; ++y, row += step) {
        if (small || y < kEnds || y >= height - kEnds) {
            visit(row, width);
            continue;
        }
        visit(row, kEnds);
        visit(row + width - kEnds, kEnds);
    }
}

std::size_t CursorPixelCount(const QRect& rect) {
    const int ends = 2 * kCursorBand;
    if (rect.width() < 2 * ends || rect.height() < 2 * ends)
        return static_cast<std::size_t>(std::max(0, rect.width())) *
               static_cast<std::size_t>(std::max(0, rect.height()));
    return static_cast<std::size_t>(rect.width()) * static_cast<std::size_t>(2 * ends) +
           static_cast<std::size_t>(rect.height() - 2 * ends) * (2 * ends);
}

const QEvent::Type kFlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

WindowPixels::WindowPixels(std::function<void(CDC*)> paint) : m_paint(std::move(paint)) {}

WindowPixels::~WindowPixels() = default;

void WindowPixels::SetWidget(QWidget* widget) {
    m_widget = widget;
}

// Asked before its first sizing, Qt's scaled backing store would read a device that is not
// there yet, and a Wayland one would make a buffer outside a paint.
QBackingStore* WindowPixels::Store() const {
    if (m_widget == nullptr || !m_widget->isVisible() || !PixelsStay())
        return nullptr;
    QBackingStore* store = m_widget->backingStore();
    // The store of a window with alpha (asked for, as a translucent one does, or given) is
    // cleared by Qt's X11 platform in the whole area a paint begins with: a context would wipe
    // the rest of the window.
    if (store == nullptr || store->size().isEmpty() || store->window() == nullptr ||
        store->window()->requestedFormat().hasAlpha() || store->window()->format().hasAlpha())
        return nullptr;
    return store;
}

// The one decision of where the window draws. In place, in Qt's backing store, where the
// platform keeps the store's pixels between paints, they are opaque 32-bit pixels at one
// device pixel per pixel, and they hold the whole widget, shown: a context then draws on what
// the screen shows, and what one action drew is sent as it is, with no copy and no paint.
// Anywhere else (Wayland's buffers, a scaled screen, a store with alpha, a widget not shown)
// the window keeps a surface of its own, which a paint of the widget copies out.
QImage WindowPixels::InPlaceTarget() const {
    QBackingStore* store = Store();
    return store != nullptr
               ? StoreImageIn(store->paintDevice(), m_widget->mapTo(m_widget->window(), QPoint()))
               : QImage();
}

QImage WindowPixels::StoreImageIn(QPaintDevice* device, QPoint origin) const {
    if (!Writable(device) || m_widget->width() <= 0 || m_widget->height() <= 0)
        return {};
    auto* image = static_cast<QImage*>(device);
    if (!image->rect().contains(QRect(origin, m_widget->size())))
        return {};
    uchar* first =
        image->bits() + origin.y() * image->bytesPerLine() + origin.x() * qsizetype(sizeof(QRgb));
    return QImage(first, m_widget->width(), m_widget->height(), image->bytesPerLine(),
                  image->format());
}

// A store made anew (resized, recreated) is a new image with a serial number of its own,
// even where it lies at the same address as the last one.
WindowPixels::StoreIdentity WindowPixels::CurrentIdentity() const {
    const auto* image = static_cast<const QImage*>(Store()->paintDevice());
    return {image->cacheKey() >> 32, m_widget->mapTo(m_widget->window(), QPoint()),
            m_widget->size()};
}

QImage* WindowPixels::OpenContext() {
    return BeginDrawing();
}

void WindowPixels::CloseContext(const QRegion& drawn) {
    EndDrawing(drawn);
}

QImage* WindowPixels::BeginDrawing() {
    if (m_drawings++ > 0)
        return m_drawingOn;
    m_drawn = QRegion();
    m_liftedCursor = QRect();
    if (m_widget == nullptr)
        return m_drawingOn = nullptr;
    if (QImage store = InPlaceTarget(); !store.isNull()) {
        Store()->beginPaint(
            QRegion(QRect(m_widget->mapTo(m_widget->window(), QPoint()), m_widget->size())));
        m_store = std::move(store);
        TakeStore(false);
        LiftCursor();
        return m_drawingOn = &m_store;
    }
    EnsureSurface();
    return m_drawingOn = &m_surface;
}

void WindowPixels::EndDrawing(const QRegion& drawn) {
    m_drawn += drawn;
    if (m_drawings == 0 || --m_drawings > 0)
        return;
    QImage* const target = std::exchange(m_drawingOn, nullptr);
    if (m_widget == nullptr || target == nullptr)
        return;
    if (target == &m_store) {
        ScheduleFlush(m_drawn + PlaceCursor());
        m_store = QImage();
        if (QBackingStore* store = m_widget->backingStore())
            store->endPaint();
    } else if (!m_drawn.isEmpty()) {
        m_widget->update(m_drawn);
    }
    m_drawn = QRegion();
}

void WindowPixels::TakeStore(bool painting) {
    const StoreIdentity now = CurrentIdentity();
    if (!m_surface.isNull()) {
        // The surface holds the window's drawing: it goes over whole, once.
        if (!m_invalidAll)
            CopyRects(m_store, m_surface, QRegion(m_store.rect()));
        m_surface = QImage();
        m_cursorPlaced = false;
        ScheduleFlush(QRegion(m_store.rect()));
        if (m_invalid && !painting)
            m_widget->update();
    } else if (now != m_drawnIn) {
        // Pixels that are no longer where the window drew them (a new backing store, the
        // widget moved in its window) are lost, as under another window: all of it is
        // repainted.
        InvalidateAll();
        m_cursorPlaced = false;
        if (!painting)
            m_widget->update();
    }
    m_drawnIn = now;
}

QImage WindowPixels::StoreCopy() const {
    if (!m_surface.isNull())
        return {};
    const QImage store = InPlaceTarget();
    return store.isNull() || CurrentIdentity() != m_drawnIn ? QImage() : store.copy();
}

void WindowPixels::EnsureSurface() {
    if (!m_surface.isNull() || m_widget == nullptr)
        return;
    m_surface = StoreCopy();
    if (m_surface.isNull()) {
        m_surface = QImage(m_widget->size(), QImage::Format_RGB32);
        m_surface.fill(Qt::white);
        InvalidateAll();
    } else if (m_cursorPlaced) {
        PutBackUnderCursor(m_surface);
    }
    if (m_surface.format() != QImage::Format_RGB32)
        m_surface.convertTo(QImage::Format_RGB32);
    // The surface never holds the cursor: a paint shows it over the surface.
    m_cursorPlaced = false;
}

void WindowPixels::Invalidate(const QRect* area, bool erase) {
    m_invalid = true;
    m_erase = m_erase || erase;
    if (area == nullptr) {
        m_invalidAll = true;
        if (m_widget != nullptr)
            m_widget->update();
        return;
    }
    m_invalidArea += *area;
    if (m_widget != nullptr)
        m_widget->update(*area);
}

void WindowPixels::InvalidateAll() {
    m_invalid = true;
    m_invalidAll = true;
    m_erase = true;
}

void WindowPixels::Update() {
    if (!m_invalid || m_widget == nullptr || !m_widget->isVisible())
        return;
    QImage* target = BeginDrawing();
    EndDrawing(target != nullptr ? ServePaint(*target, QRegion(target->rect())) : QRegion());
}

QRegion WindowPixels::ServePaint(QImage& target, const QRegion& bounds) {
    const QRect client = target.rect();
    const QRegion invalid = m_invalidAll ? QRegion(client) : m_invalidArea & client;
    const QRegion area = invalid & bounds;
    const bool erase = m_erase;
    // Validated before drawing, so that an invalidation made while painting stays pending.
    const QRegion left = invalid - bounds;
    m_invalid = !left.isEmpty();
    m_invalidAll = false;
    m_invalidArea = left;
    m_erase = m_invalid && erase;
    if (area == QRegion(client)) {
        if (erase)
            target.fill(Qt::white);
        CDC paintDC(&target);
        m_paint(&paintDC);
        return area;
    }
    // The paint is clipped to the invalid area: the pixels inside it are drawn, the rest stays.
    CDC paintDC(&target, area);
    if (erase)
        paintDC.FillSolidRect(0, 0, client.width(), client.height(), RGB(255, 255, 255));
    m_paint(&paintDC);
    return area;
}

// Qt's paint of the widget. Into the backing store it serves what is invalid in place and
// leaves the rest as it is; onto anything else (the surface's copy on Wayland or a scaled
// screen, a grab of the widget) it shows what the screen shows.
void WindowPixels::Paint(QPaintDevice* device, QPoint origin, const QRegion& region) {
    if (m_widget == nullptr)
        return;
    QBackingStore* store = Store();
    const bool intoStore = store != nullptr && device == store->paintDevice();
    if (intoStore && m_drawings == 0) {
        if (QImage image = StoreImageIn(device, origin); !image.isNull()) {
            // Qt has begun the store's paint; the drawing is ours until it ends.
            ++m_drawings;
            m_store = std::move(image);
            m_drawingOn = &m_store;
            m_drawn = QRegion();
            m_liftedCursor = QRect();
            TakeStore(true);
            LiftCursor();
            if (m_invalid) {
                ServePaint(m_store, region);
                // What lay outside this paint stays invalid, for a paint of its own.
                if (m_invalid)
                    m_widget->update(m_invalidAll ? QRegion(m_widget->rect()) : m_invalidArea);
            }
            // Qt sends the region itself; the cursor's changes outside it are sent after.
            ScheduleFlush(PlaceCursor() - region);
            m_store = QImage();
            m_drawingOn = nullptr;
            --m_drawings;
            return;
        }
    }
    // A grab of the widget is shown what the screen shows, the cursor included.
    QImage shown = !intoStore ? StoreCopy() : QImage();
    if (shown.isNull()) {
        EnsureSurface();
        if (m_invalid && m_drawings == 0)
            ServePaint(m_surface, QRegion(m_surface.rect()));
    }
    const QImage& source = shown.isNull() ? m_surface : shown;
    if (Writable(device) && source.depth() == 32) {
        // Written through the device's own image: a copy of it would share its pixels and
        // take a copy of them at the first write.
        auto* target = static_cast<QImage*>(device);
        QImage over(target->bits() + origin.y() * target->bytesPerLine() +
                        origin.x() * qsizetype(sizeof(QRgb)),
                    std::min(source.width(), target->width() - origin.x()),
                    std::min(source.height(), target->height() - origin.y()),
                    target->bytesPerLine(), target->format());
        CopyRects(over, source, region);
    } else {
        QPainter painter(m_widget);
        // Clipped to one rectangle at a time, the raster engine copies rows whole; under the
        // event's region of several rectangles it would blend pixel by pixel.
        for (const QRect& rect : region) {
            painter.setClipRect(rect);
            painter.drawImage(rect, source, rect);
        }
    }
    if (shown.isNull() && m_cursorShown && region.intersects(m_cursor)) {
        QPainter painter(m_widget);
        painter.setClipRegion(region);
        PaintKeyboardCursor(painter, m_cursor);
    }
}

void WindowPixels::Resized() {
    if (m_drawings == 0)
        m_surface = QImage();
    Invalidate(nullptr, true);
}

// In the store the cursor is drawn into the pixels, over what they hold, which is kept
// beside: anything that draws lifts it off first and puts it back after, so that what the
// window drew stays exactly as drawn. On a surface it is painted over the copy.
void WindowPixels::ShowCursor(const QRect& rect) {
    const QRect old = m_cursor;
    const bool wasShown = m_cursorShown;
    QImage* target = BeginDrawing();
    m_cursor = rect;
    m_cursorShown = true;
    const bool onSurface = target == &m_surface;
    EndDrawing(QRegion());
    if (onSurface && m_widget != nullptr) {
        if (wasShown)
            m_widget->update(old);
        m_widget->update(rect);
    }
}

void WindowPixels::HideCursor() {
    if (!m_cursorShown)
        return;
    QImage* target = BeginDrawing();
    m_cursorShown = false;
    const bool onSurface = target == &m_surface;
    EndDrawing(QRegion());
    if (onSurface && m_widget != nullptr)
        m_widget->update(m_cursor);
}

void WindowPixels::LiftCursor() {
    if (!m_cursorPlaced)
        return;
    PutBackUnderCursor(m_store);
    m_cursorPlaced = false;
    m_liftedCursor = m_placedCursor;
}

// Returns the area whose pixels the cursor changed since it was lifted.
QRegion WindowPixels::PlaceCursor() {
    QRegion changed;
    if (m_cursorShown) {
        m_placedCursor = m_cursor & m_store.rect();
        m_underCursor.resize(CursorPixelCount(m_placedCursor));
        QRgb* kept = m_underCursor.data();
        ForEachCursorRun(
            reinterpret_cast<QRgb*>(m_store.bits()),
            m_store.bytesPerLine() / qsizetype(sizeof(QRgb)), m_placedCursor,
            [&kept](const QRgb* run, int count) { kept = std::copy(run, run + count, kept); });
        DrawKeyboardCursor(m_store, m_cursor);
        m_cursorPlaced = true;
        if (m_placedCursor != m_liftedCursor)
            changed += m_placedCursor;
    }
    if (!m_liftedCursor.isNull() && !(m_cursorPlaced && m_placedCursor == m_liftedCursor))
        changed += m_liftedCursor;
    m_liftedCursor = QRect();
    return changed;
}

void WindowPixels::PutBackUnderCursor(QImage& image) const {
    const QRgb* kept = m_underCursor.data();
    ForEachCursorRun(reinterpret_cast<QRgb*>(image.bits()),
                     image.bytesPerLine() / qsizetype(sizeof(QRgb)), m_placedCursor,
                     [&kept](QRgb* run, int count) {
                         std::copy(kept, kept + count, run);
                         kept += count;
                     });
}

QImage WindowPixels::Picture() const {
    if (!m_surface.isNull())
        return m_surface;
    QImage picture = StoreCopy();
    if (!picture.isNull() && m_cursorPlaced)
        PutBackUnderCursor(picture);
    return picture;
}

// What the contexts of one user action drew is sent once the event at hand is done, as one
// frame: never a step of the action on its own (a destination's frame erased before it is
// drawn again, half of a move).
void WindowPixels::ScheduleFlush(const QRegion& area) {
    if (area.isEmpty())
        return;
    m_unflushed += area;
    if (!m_flushPosted) {
        m_flushPosted = true;
        QCoreApplication::postEvent(this, new QEvent(kFlushEvent));
    }
}

void WindowPixels::customEvent(QEvent* event) {
    if (event->type() == kFlushEvent)
        Flush();
}

// Sent to the native window that shows the widget: the top-level one, or the widget's own or
// a parent's where Qt made them native (QT_USE_NATIVE_WINDOWS, winId(), some input methods),
// which covers the top-level window's pixels there.
void WindowPixels::Flush() {
    m_flushPosted = false;
    const QRegion area = std::exchange(m_unflushed, QRegion());
    QBackingStore* store = Store();
    if (store == nullptr || area.isEmpty())
        return;
    QWidget* native =
        m_widget->internalWinId() != 0 ? m_widget.data() : m_widget->nativeParentWidget();
    if (native == nullptr || native->windowHandle() == nullptr)
        return;
    const QPoint offset = native->isWindow() ? QPoint() : native->mapTo(native->window(), QPoint());
    store->flush(area.translated(m_widget->mapTo(native, QPoint())), native->windowHandle(),
                 offset);
}

} // namespace tesu
