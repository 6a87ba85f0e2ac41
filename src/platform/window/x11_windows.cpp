/*
 * Turns raw X11 events and queries into answers about widgets. Expose events reach one shared
 * native event filter, which offers each to the registered watches; a watch hears of it when the
 * event's window is its widget's own or its top level's, with the area converted to widget
 * coordinates. The pointer test keeps no state: it asks the X server for the windows under the
 * pointer at the moment of the call.
 */
#include "platform/window/x11_windows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

// Xlib last: its macros (Bool, None, Status, ...) clash with Qt's names.
#include <X11/Xlib.h>

namespace tesu {

namespace {

// Areas are reported in the window's device pixels.
QRect LogicalArea(const QWidget& topLevel, const xcb_expose_event_t& expose) {
    const QRectF device(expose.x, expose.y, expose.width, expose.height);
    const qreal ratio = topLevel.devicePixelRatioF();
    // Rounds outward so no exposed pixel is lost: at ratio 2, x 5 and width 5 span 2.5 to 5, which
    // becomes x 2 and width 3.
    return QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
}

class ExposeFilter : public QAbstractNativeEventFilter {
public:
    static ExposeFilter& Instance() {
        static ExposeFilter filter;
        return filter;
    }
    void Add(ExposeWatch* watch) {
        if (m_watches.empty() && QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->installNativeEventFilter(this);
        m_watches.push_back(watch);
    }
    void Remove(ExposeWatch* watch) {
        m_watches.erase(std::remove(m_watches.begin(), m_watches.end(), watch), m_watches.end());
        if (m_watches.empty() && QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7F) != XCB_EXPOSE)
            return false;
        const auto& expose = *reinterpret_cast<const xcb_expose_event_t*>(event);
        for (const ExposeWatch* watch : m_watches)
            Deliver(*watch, expose);
        // False lets Qt handle the expose as well; the watches only listen.
        return false;
    }

private:
    static void Deliver(const ExposeWatch& watch, const xcb_expose_event_t& expose) {
        const QWidget& widget = watch.Widget();
        const QWidget& topLevel = *widget.window();
        QRect area;
        // A widget without a native window of its own is drawn in its top level's, so the area is
        // shifted by the widget's place there: with the widget at (30, 40), an exposed (50, 60)
        // becomes (20, 20).
        if (widget.internalWinId() == expose.window)
            area = LogicalArea(widget, expose);
        else if (topLevel.internalWinId() == expose.window)
            area = LogicalArea(topLevel, expose).translated(-widget.mapTo(&topLevel, QPoint()));
        // An expose of the top level may miss this widget altogether; the empty intersection is
        // then not reported.
        area &= widget.rect();
        if (!area.isEmpty())
            watch.Report(area);
    }

    std::vector<ExposeWatch*> m_watches;
};

// The windows the pointer is in, from the root's child down to the deepest.
std::vector<Window> WindowsUnderPointer(Display* display) {
    std::vector<Window> chain;
    Window current = DefaultRootWindow(display);
    // The depth limit bounds the number of server round trips; the walk normally ends where no
    // child holds the pointer.
    for (int depth = 0; depth < 64; ++depth) {
        Window root = 0;
        Window child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display, current, &root, &child, &rootX, &rootY, &x, &y, &mask) ||
            child == 0)
            break;
        chain.push_back(child);
        current = child;
    }
    return chain;
}

} // namespace

// The filter keeps this object's address and the object keeps a reference to the widget, so the
// widget must outlive the watch.
ExposeWatch::ExposeWatch(QWidget& widget, std::function<void(const QRect&)> exposed)
    : m_widget(widget), m_exposed(std::move(exposed)) {
    ExposeFilter::Instance().Add(this);
}

ExposeWatch::~ExposeWatch() {
    ExposeFilter::Instance().Remove(this);
}

bool PointerIsOver(const QWidget& widget, QPoint globalPoint) {
    if (!widget.rect().contains(widget.mapFromGlobal(globalPoint)))
        return false;
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return true;
    // The whole chain is searched because a window manager may put the top level inside a frame
    // window, leaving it below the root's direct child.
    const WId own = widget.window()->internalWinId();
    const std::vector<Window> chain = WindowsUnderPointer(display);
    return std::find(chain.begin(), chain.end(), own) != chain.end();
}

} // namespace tesu
