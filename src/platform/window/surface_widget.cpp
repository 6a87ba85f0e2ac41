#include "platform/window/surface_widget.h"

#include "platform/window/keyboard_cursor.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_pixels.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace tesu {

namespace {

UINT KeyFlags(const QMouseEvent& event) {
    UINT flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event.buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    return flags;
}

// The press as the owner's key message, or 0 for a key it leaves to Qt.
UINT TakenKey(const WindowMessages& owner, const QKeyEvent& event) {
    const UINT key = KeyMessageOf(event);
    return key != 0 && owner.TakesKey(key) ? key : 0;
}

CPoint ClientPoint(const QMouseEvent& event) {
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

// An area that the window system uncovered is a paint request like the others.
SurfaceWidget::SurfaceWidget(WindowMessages& owner, WindowPixels& pixels, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_pixels(pixels),
      m_exposeWatch(*this, [&pixels](const QRect& area) { pixels.Invalidate(&area, true); }) {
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

// The keys the window takes as key messages are no accelerators of anyone's: taken here, Qt
// does not look them up among every shortcut of the application first.
bool SurfaceWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        TakenKey(m_owner, *static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    m_pixels.Paint(device, -offset, event->region());
}

// The next paint draws the whole window anew, into the backing store where it can.
void SurfaceWidget::resizeEvent(QResizeEvent*) {
    m_pixels.Resized();
}

// A window moved within its parent is painted whole at its new place, as one the window system
// moves without taking its pixels along.
void SurfaceWidget::moveEvent(QMoveEvent*) {
    m_pixels.Invalidate(nullptr, true);
}

// A first show and a restore from minimised both arrive here; either repaints the window.
void SurfaceWidget::showEvent(QShowEvent*) {
    m_pixels.Invalidate(nullptr, true);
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

// Qt delivers the second press of a double click only as this event. A double click is a
// message of its own that the window does not handle, so neither button's is a second press;
// Qt's default would make it one.
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent*) {}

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
        m_owner.OnContextMenu(CPoint{-1, -1});
}

// Shift+F10 is the keyboard's other request for the context menu, beside the menu key.
void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        m_owner.OnContextMenu(CPoint{-1, -1});
        return;
    }
    if (const UINT key = TakenKey(m_owner, *event); key != 0) {
        event->accept();
        m_owner.OnKeyDown(key, static_cast<UINT>(event->count()),
                          event->isAutoRepeat() ? UINT{KF_REPEAT} : UINT{0});
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tesu
