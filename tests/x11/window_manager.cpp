#include "window_manager.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcessEnvironment>
#include <QThread>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tesu::testing {

namespace {

// The values of a 32-bit property, empty when the window has none.
std::vector<long> Cardinals(::Display* x, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 16, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

} // namespace

WindowManager::WindowManager(const QString& display, int milliseconds) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    m_openbox.setProcessEnvironment(env);
    m_openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_openbox.setStandardOutputFile(QProcess::nullDevice());
    m_openbox.start("openbox", {"--sm-disable"});
    if (!m_openbox.waitForStarted(5000))
        return;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return;
    QElapsedTimer clock;
    clock.start();
    while (!m_running && clock.elapsed() < milliseconds) {
        m_running = !Cardinals(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK").empty();
        if (!m_running)
            QThread::msleep(20);
    }
    XCloseDisplay(x);
}

WindowManager::~WindowManager() {
    if (m_openbox.state() == QProcess::NotRunning)
        return;
    m_openbox.terminate();
    if (!m_openbox.waitForFinished(3000))
        m_openbox.kill();
    m_openbox.waitForFinished(3000);
}

WindowFrame FrameOf(const QString& display, const QString& windowId) {
    WindowFrame frame;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return frame;
    const Window window = windowId.toULong();
    XWindowAttributes attributes{};
    int left = 0, top = 0;
    Window child = 0;
    if (XGetWindowAttributes(x, window, &attributes) &&
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child))
        frame.client = QRect(left, top, attributes.width, attributes.height);
    const std::vector<long> extents = Cardinals(x, window, "_NET_FRAME_EXTENTS");
    if (extents.size() == 4)
        frame.extents =
            QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    XCloseDisplay(x);
    return frame;
}

QImage CaptionInk(const QImage& shot, const QRect& titleBar) {
    // The window icon and the buttons sit within a title bar's height of either end, the
    // buttons three to the right.
    const int unit = titleBar.height();
    const QRect label(titleBar.left() + unit + 4, titleBar.top(), titleBar.width() - 4 * unit - 8,
                      titleBar.height());
    QRect ink;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = label.left(); x <= label.right(); ++x)
            ++counts[shot.pixel(x, y)];
        QRgb ground = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        for (int x = label.left(); x <= label.right(); ++x)
            if (shot.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    }
    return ink.isEmpty() ? QImage() : shot.copy(ink);
}

} // namespace tesu::testing
