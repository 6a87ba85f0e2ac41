/*
 * Ties a window's drawing and its widget together by passing each call on to one or the other. The
 * pixels exist from construction, while the widget comes with Create and may be deleted by its Qt
 * parent, so calls that use it test the guarded pointer first. A drawing context is opened on the
 * pixels and must be closed with the area it drew, which is how that drawing gets scheduled for
 * the screen.
 */
#include "platform/window/window.h"

#include "platform/window/message_box.h"
#include "platform/window/surface_accessible.h"
#include "platform/window/surface_widget.h"
#include "platform/window/window_pixels.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <algorithm>

namespace tesu {

// The callback holds this window's address and calls OnPaint virtually, so a derived class's
// override runs at each paint.
CWnd::CWnd() : m_pixels(std::make_unique<WindowPixels>([this](CDC* dc) { OnPaint(dc); })) {}

// The widget refers to this window and its pixels, so it is deleted before the members go. If a
// parent has already deleted it, the pointer is null and nothing happens.
CWnd::~CWnd() {
    delete m_widget.data();
}

BOOL CWnd::Create(QWidget* parent) {
    if (m_widget != nullptr)
        return FALSE;
    // A static local's initialiser runs once, so later windows do not install the factory again.
    static const bool factoryInstalled = (InstallSurfaceAccessibleFactory(), true);
    (void)factoryInstalled;
    m_widget = new SurfaceWidget(*this, *m_pixels, parent);
    m_pixels->SetWidget(m_widget);
    return TRUE;
}

QWidget* CWnd::GetSafeWidget() const {
    return m_widget.data();
}

CDC* CWnd::GetDC() {
    return m_openDCs.emplace_back(std::make_unique<CDC>(m_pixels->OpenContext())).get();
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto open =
        std::find_if(m_openDCs.begin(), m_openDCs.end(),
                     [dc](const std::unique_ptr<CDC>& held) { return held.get() == dc; });
    // A context not opened by GetDC, or already released, leaves the pixels' count of open
    // drawings untouched.
    if (open == m_openDCs.end())
        return 0;
    // Read before the erase, which destroys the context.
    const QRegion drawn = dc->DrawnArea();
    m_openDCs.erase(open);
    m_pixels->CloseContext(drawn);
    return 1;
}

CClientDC::CClientDC(CWnd* window) : CDC(window->m_pixels->OpenContext()), m_window(window) {}

// The base context is still whole in this body, so its drawn area can be read. The window must
// outlive this object.
CClientDC::~CClientDC() {
    m_window->m_pixels->CloseContext(DrawnArea());
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    if (rect == nullptr) {
        m_pixels->Invalidate(nullptr, erase != FALSE);
        return;
    }
    // Built from width and height because QRect's right edge is inclusive: left 10 and width 20
    // give right() 29.
    const QRect area(rect->left, rect->top, rect->Width(), rect->Height());
    m_pixels->Invalidate(&area, erase != FALSE);
}

void CWnd::UpdateWindow() {
    m_pixels->Update();
}

void CWnd::ClientToScreen(CPoint* point) const {
    if (point == nullptr || m_widget == nullptr)
        return;
    const QPoint screen = m_widget->mapToGlobal(QPoint(point->x, point->y));
    *point = {screen.x(), screen.y()};
}

CRect CWnd::GetClientRect() const {
    if (m_widget == nullptr)
        return {};
    return {0, 0, m_widget->width(), m_widget->height()};
}

int CWnd::MessageBox(std::string_view utf8Text, const char* caption, std::string_view spoken) {
    const QString title =
        caption != nullptr ? QString::fromUtf8(caption) : QCoreApplication::applicationName();
    RunMessageBox(m_widget != nullptr ? m_widget->window() : nullptr, QMessageBox::NoIcon, title,
                  QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())),
                  QString::fromUtf8(spoken.data(), static_cast<qsizetype>(spoken.size())));
    // The result is the same however the box was closed.
    return IDOK;
}

QImage CWnd::Surface() const {
    return m_pixels->Picture();
}

void CWnd::ShowKeyboardCursor(const CRect& rect) {
    m_pixels->ShowCursor(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    if (m_widget != nullptr)
        m_widget->WatchPointerFromNow();
}

void CWnd::HideKeyboardCursor() {
    if (!m_pixels->CursorShown())
        return;
    m_pixels->HideCursor();
    if (m_widget != nullptr)
        m_widget->StopWatchingPointer();
}

bool CWnd::KeyboardCursorShown() const {
    return m_pixels->CursorShown();
}

bool CWnd::AccessibilityActive() {
    return QAccessible::isActive();
}

namespace {

// The window's interface when it has places and a client is listening; Qt makes it at the
// first request and keeps it while the widget lives.
SurfaceAccessible* PlacesInterface(QWidget* widget) {
    // Tested first, so that no interface is made while nobody listens.
    if (widget == nullptr || !QAccessible::isActive())
        return nullptr;
    return dynamic_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(widget));
}

} // namespace

void CWnd::AccessiblePlacesChanged() {
    if (SurfaceAccessible* places = PlacesInterface(m_widget))
        places->Refresh();
}

void CWnd::AccessibleFocusToPlace() {
    if (SurfaceAccessible* places = PlacesInterface(m_widget))
        places->FocusPlace();
}

void CWnd::AccessibleFocusToStatus() {
    if (SurfaceAccessible* places = PlacesInterface(m_widget))
        places->FocusStatus();
}

void CWnd::OnPaint(CDC*) {}

// Like a posted quit message, the exit takes effect once the event loop gets to it, also when
// the loop is not running yet.
void PostQuitMessage(int exitCode) {
    // Queued because an exit called before the loop starts would have no effect.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

} // namespace tesu
