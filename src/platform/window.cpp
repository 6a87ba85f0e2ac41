/*
 * Keeps a window's picture and decides where drawing goes: straight into the widget's screen
 * pixels when they can be reached and no keyboard cursor shows, otherwise into m_surface. While
 * m_surface is null, the screen holds the only picture. Invalidation gathers an area and flags,
 * which ServePaint takes over and clears before it calls OnPaint. Every OpenDrawing needs its
 * CloseDrawing, because the count of open contexts keeps UpdateWindow from dropping m_surface
 * under one of them.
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
    // The widget holds a reference to this window and so must not outlive it; without a widget the
    // pointer is null and delete does nothing.
    delete m_widget.data();
}

BOOL CWnd::Create(QWidget* parent) {
    if (m_widget != nullptr)
        return FALSE;
    // The comma expression gives the static a value, so the factory is installed once per process,
    // before the first widget is made.
    static const bool factoryInstalled = (InstallSurfaceAccessibleFactory(), true);
    (void)factoryInstalled;
    m_widget = new SurfaceWidget(*this, parent);
    return TRUE;
}

QWidget* CWnd::GetSafeWidget() const {
    return m_widget.data();
}

CDC* CWnd::GetDC() {
    // Held by unique_ptr, the context keeps its address while others are opened; the pointer is
    // good until ReleaseDC.
    return m_openDCs.emplace_back(std::make_unique<CDC>(OpenDrawing())).get();
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto open =
        std::find_if(m_openDCs.begin(), m_openDCs.end(),
                     [dc](const std::unique_ptr<CDC>& held) { return held.get() == dc; });
    // A context that GetDC did not hand out, or one already released, leaves the count of open
    // contexts alone.
    if (open == m_openDCs.end())
        return 0;
    // Both are read before the erase, which destroys the context.
    const QImage* target = dc->Target();
    const QRegion drawn = dc->DrawnArea();
    m_openDCs.erase(open);
    CloseDrawing(target, drawn);
    return 1;
}

// A mouse player's window draws straight onto the screen's pixels; the keyboard cursor, shown
// over them and never into them, needs the window's own surface beneath it.
QImage* CWnd::OpenDrawing() {
    ++m_openContexts;
    // An existing surface wins over the screen, since it holds the current picture.
    if (m_surface.isNull() && m_widget != nullptr && !m_keyboardCursorShown)
        if (QImage* screen = m_widget->BeginScreenDrawing())
            return screen;
    EnsureSurface();
    return &m_surface;
}

// Only what a context drew goes to the screen.
void CWnd::CloseDrawing(const QImage* target, const QRegion& drawn) {
    --m_openContexts;
    if (m_widget == nullptr)
        return;
    // The address tells the two targets apart. A screen drawing is ended even when nothing was
    // drawn, to match its BeginScreenDrawing.
    if (target != &m_surface)
        m_widget->EndScreenDrawing(drawn);
    else if (!drawn.isEmpty())
        m_widget->update(drawn);
}

void CWnd::EnsureSurface() {
    if (!m_surface.isNull() || m_widget == nullptr)
        return;
    // Starting from the screen's pixels lets a partial drawing land on the picture already there.
    // If they cannot be read, the surface starts white and everything is marked for painting.
    m_surface = m_widget->ScreenCopy();
    if (m_surface.isNull()) {
        m_surface = QImage(m_widget->size(), QImage::Format_RGB32);
        m_surface.fill(Qt::white);
        InvalidateAll();
    }
    if (m_surface.format() != QImage::Format_RGB32)
        m_surface.convertTo(QImage::Format_RGB32);
}

CClientDC::CClientDC(CWnd* window) : CDC(window->OpenDrawing()), m_window(window) {}

CClientDC::~CClientDC() {
    // The base CDC is still alive here, so its target and drawn area can be read; the window must
    // outlive this context.
    m_window->CloseDrawing(Target(), DrawnArea());
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase) {
    m_invalid = true;
    // One request to erase holds for the whole pending area: TRUE for one rectangle, then FALSE
    // for another, erases both.
    m_erase = m_erase || erase != FALSE;
    if (rect == nullptr) {
        m_invalidAll = true;
        if (m_widget != nullptr)
            m_widget->update();
        return;
    }
    // Left 10 and right 30 give width 20, pixels 10 to 29, as CRect counts them.
    const QRect area(rect->left, rect->top, rect->Width(), rect->Height());
    m_invalidArea += area;
    if (m_widget != nullptr)
        m_widget->update(area);
}

void CWnd::InvalidateAll() {
    m_invalid = true;
    m_invalidAll = true;
    m_erase = true;
}

void CWnd::UpdateWindow() {
    if (!m_invalid || m_widget == nullptr || !m_widget->isVisible())
        return;
    // With false, an existing surface is given up only when all of it is to be repainted.
    if (MayDrawOnScreen(false))
        if (QImage* screen = m_widget->BeginScreenDrawing()) {
            // Dropped so that later contexts draw on the screen too, not on an outdated picture.
            m_surface = QImage();
            const QRegion painted = ServePaint(*screen, QRegion(screen->rect()));
            // Noted before the drawing ends, as the screen image is valid only until then.
            m_widget->RememberDrawing(*screen);
            m_widget->EndScreenDrawing(painted);
            return;
        }
    EnsureSurface();
    m_widget->update(ServePaint(m_surface, QRegion(m_surface.rect())));
}

bool CWnd::MayDrawOnScreen(bool surfaceShownWhole) const {
    return m_openContexts == 0 && !m_keyboardCursorShown &&
           (m_surface.isNull() || m_invalidAll || surfaceShownWhole);
}

// Paints the part of the invalid area within bounds and returns it; the rest stays pending. With
// columns 0 to 49 invalid and bounds of 0 to 29, columns 30 to 49 remain, along with their erase
// flag.
QRegion CWnd::ServePaint(QImage& target, const QRegion& bounds) {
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
        OnPaint(&paintDC);
        return area;
    }
    // The paint is clipped to the invalid area: the pixels inside it are drawn, the rest stays.
    CDC paintDC(&target, area);
    // The fill names the whole client, but the clip keeps it to the area.
    if (erase)
        paintDC.FillSolidRect(0, 0, client.width(), client.height(), RGB(255, 255, 255));
    OnPaint(&paintDC);
    return area;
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

int CWnd::MessageBox(std::string_view utf8Text, const char* caption, UINT type,
                     std::string_view spoken) {
    (void)type;
    const QString title =
        caption != nullptr ? QString::fromUtf8(caption) : QCoreApplication::applicationName();
    RunMessageBox(m_widget != nullptr ? m_widget->window() : nullptr, QMessageBox::NoIcon, title,
                  QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())),
                  QString::fromUtf8(spoken.data(), static_cast<qsizetype>(spoken.size())));
    return IDOK;
}

QImage CWnd::Surface() const {
    if (!m_surface.isNull() || m_widget == nullptr)
        return m_surface;
    return m_widget->ScreenCopy();
}

void CWnd::ShowKeyboardCursor(const CRect& rect) {
    const QRect shown(rect.left, rect.top, rect.Width(), rect.Height());
    // Taken before the cursor shows, so the surface holds the picture without it.
    EnsureSurface();
    if (m_widget != nullptr) {
        // Repaints the old place, so that a moved cursor leaves no trace there.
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
    // Null when the widget's interface is of another kind, so callers test the result.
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
    // The lambda keeps its own copy of exitCode, as it runs after this function has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
}

} // namespace tesu
