/*
 * Opens a connection of its own to the X server, so that the black window it makes there belongs
 * to another client than the program under test. The constructor leaves the window unmapped, Map
 * and Unmap show and hide it, and the destructor gives up both window and connection.
 */
#include "other_client_window.h"

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace tesu::test {

namespace {

::Display* Of(void* display) {
    return static_cast<::Display*>(display);
}

} // namespace

OtherClientWindow::OtherClientWindow(const QString& display, const QRect& screenArea) {
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return;
    m_display = x;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    m_window = XCreateWindow(
        x, DefaultRootWindow(x), screenArea.x(), screenArea.y(),
        static_cast<unsigned>(screenArea.width()), static_cast<unsigned>(screenArea.height()), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XSync(x, False);
}

OtherClientWindow::~OtherClientWindow() {
    if (m_display == nullptr)
        return;
    if (m_window != 0)
        XDestroyWindow(Of(m_display), m_window);
    XCloseDisplay(Of(m_display));
}

// Needs Made() to hold, since a failed connection leaves m_display null here.
void OtherClientWindow::Map() {
    XMapRaised(Of(m_display), m_window);
    XSync(Of(m_display), False);
}

void OtherClientWindow::Unmap() {
    XUnmapWindow(Of(m_display), m_window);
    XSync(Of(m_display), False);
}

} // namespace tesu::test
