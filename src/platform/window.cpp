/*
 * Keeps a window's pixels in an image and has a widget show them. Contexts from GetDC, CClientDC
 * and ServePaint draw on m_surface, after which the widget is asked to update. InvalidateRect
 * gathers requests in m_invalid, m_invalidAll, m_invalidArea and m_erase; ServePaint takes and
 * resets them, then calls OnPaint. m_widget is null before Create and once Qt has deleted the
 * widget, so it is tested before use.
 */
#include "platform/window.h"

#include "platform/message_box.h"
#include "platform/surface_accessible.h"
#include "platform/surface_widget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <algorithm>

namespace tesu {

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A parent may have deleted the widget already; the QPointer is then null and the delete does
    // nothing.
    delete m_widget.data();
}

BOOL CWnd::Create(QWidget* parent) {
    if (m_widget != nullptr)
        return FALSE;
    // The comma expression runs the installation as the static's initialiser, so it happens once
    // per process, however many windows are created.
    static const bool factoryInstalled = (InstallSurfaceAccessibleFactory(), true);
    (void)factoryInstalled;
    m_widget = new SurfaceWidget(*this, parent);
    m_surface = QImage(m_widget->size(), QImage::Format_RGB32);
    m_surface.fill(Qt::white);
    return TRUE;
}

QWidget* CWnd::GetSafeWidget() const {
    return m_widget.data();
}

CDC* CWnd::GetDC() {
    // The window owns the context. Holding it by pointer keeps its address valid when the vector
    // grows.
    return m_openDCs.emplace_back(std::make_unique<CDC>(&m_surface)).get();
}

// Only addresses are compared, so null, another window's context or one already released gives 0
// without being dereferenced.
int CWnd::ReleaseDC(CDC* dc) {
    const auto open =
        std::find_if(m_openDCs.begin(), m_openDCs.end(),
                     [dc](const std::unique_ptr<CDC>& held) { return held.get() == dc; });
    if (open == m_openDCs.end())
        return 0;
    // Copied first, because the erase destroys dc.
    const QRegion drawn = dc->DrawnArea();
    m_openDCs.erase(open);
    ShowDrawn(drawn);
    return 1;
}

// Only what a context drew goes to the screen.
void CWnd::ShowDrawn(const QRegion& drawn) {
    if (m_widget != nullptr && !drawn.isEmpty())
        m_widget->update(drawn);
}

CClientDC::CClientDC(CWnd* window) : CDC(&window->m_surface), m_window(window) {}

CClientDC::~CClientDC() {
    // The base part still exists in this body, so the drawn area can be read; the window must
    // outlive the context.
    m_window->ShowDrawn(DrawnArea());
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    m_invalid = true;
    // A request to erase sticks: TRUE followed by FALSE still erases at the next paint.
    m_erase = m_erase || erase != FALSE;
    if (rect == nullptr) {
        m_invalidAll = true;
        if (m_widget != nullptr)
            m_widget->update();
        return;
    }
    const QRect area(rect->left, rect->top, rect->Width(), rect->Height());
    m_invalidArea += area;
    if (m_widget != nullptr)
        m_widget->update(area);
}

void CWnd::UpdateWindow() {
    // While the widget is hidden the request stays pending.
    if (m_invalid && m_widget != nullptr && m_widget->isVisible()) {
        // This renews only the surface; the update then queues its way to the screen.
        ServePaint();
        m_widget->update();
    }
}

void CWnd::ServePaint() {
    const QRect client(QPoint(0, 0), m_surface.size());
    // Parts outside the surface are cut off: on one of 100 by 50, a 20 by 20 area at (90, 40)
    // becomes 10 by 10.
    const QRegion area = m_invalidAll ? QRegion(client) : m_invalidArea & client;
    const bool erase = m_erase;
    // Validated before drawing, so that an invalidation made while painting stays pending.
    m_invalid = false;
    m_invalidAll = false;
    m_invalidArea = QRegion();
    m_erase = false;
    // Partial areas that add up to the whole client area also come here and need no clip.
    if (area == QRegion(client)) {
        if (erase)
            m_surface.fill(Qt::white);
        CDC paintDC(&m_surface);
        OnPaint(&paintDC);
        return;
    }
    // The paint is clipped to the invalid area: the pixels inside it are drawn, the rest stays.
    CDC paintDC(&m_surface, area);
    // Filled through the context, since m_surface.fill would ignore the clip and wipe pixels that
    // are to stay.
    if (erase)
        paintDC.FillSolidRect(0, 0, client.width(), client.height(), RGB(255, 255, 255));
    OnPaint(&paintDC);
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

int CWnd::MessageBox(std::string_view utf8Text, const char* caption, UINT type) {
    (void)type;
    const QString title =
        caption != nullptr ? QString::fromUtf8(caption) : QCoreApplication::applicationName();
    // The length is passed along because a string_view need not end in a zero.
    RunMessageBox(m_widget != nullptr ? m_widget->window() : nullptr, QMessageBox::NoIcon, title,
                  QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
    return IDOK;
}

const QImage& CWnd::Surface() const {
    return m_surface;
}

void CWnd::ShowKeyboardCursor(const CRect& rect) {
    const QRect shown(rect.left, rect.top, rect.Width(), rect.Height());
    if (m_widget != nullptr) {
        // The old outline must be repainted away, so m_keyboardCursor is replaced only after this.
        if (m_keyboardCursorShown)
            m_widget->update(m_keyboardCursor);
        m_widget->update(shown);
        m_widget->WatchPointerFromNow();
    }
    m_keyboardCursor = shown;
    m_keyboardCursorShown = true;
}

void CWnd::HideKeyboardCursor() {
    if (!m_keyboardCursorShown)
        return;
    // Only the flag ends the cursor; the rectangle is kept, as the update below needs it.
    m_keyboardCursorShown = false;
    if (m_widget != nullptr) {
        m_widget->update(m_keyboardCursor);
        m_widget->StopWatchingPointer();
    }
}

bool CWnd::AccessibilityActive() {
    return QAccessible::isActive();
}

namespace {

// The window's interface when it has places and a client is listening; Qt makes it at the
// first request and keeps it while the widget lives.
SurfaceAccessible* PlacesInterface(QWidget* widget) {
    if (widget == nullptr || !QAccessible::isActive())
        return nullptr;
    // The cast gives null when the widget's interface is of another type, and the callers then do
    // nothing.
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
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnContextMenu(CWnd*, CPoint) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
CRect CWnd::GetPreferredClientRect() const {
    return {};
}

// Like a posted quit message, the exit takes effect once the event loop gets to it, also when
// the loop is not running yet.
void PostQuitMessage(int exitCode) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

} // namespace tesu
