/*
 * Runs openbox or xcompmgr as a child process on a given display, and measures what a window
 * manager draws around a window. Both constructors go through StartAndAwait, each with its own
 * sign of readiness to poll for, and both destructors through Stop. FrameOf asks the X server for
 * a window's geometry, while CaptionInk works on the pixels of a screenshot alone.
 */
#include "window_manager.h"

#include "support/screen_waits.h"

#include <QHash>
#include <QProcessEnvironment>
#include <functional>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tesu::test {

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
        // Xlib hands over 32-bit items as C longs, eight bytes each on 64-bit Linux, so reading
        // them as int would go wrong.
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

// Each program runs until its object goes; ready says when it has taken over the screen.
bool StartAndAwait(QProcess& process, const QString& program, const QStringList& arguments,
                   const QString& display, int milliseconds,
                   const std::function<bool(::Display*)>& ready) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return false;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return false;
    // On a timeout the process is left running, and the owner's destructor ends it.
    const bool done = WaitUntil(milliseconds, [&] { return ready(x); });
    XCloseDisplay(x);
    return done;
}

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

} // namespace

WindowManager::WindowManager(const QString& display, int milliseconds) {
    m_running = StartAndAwait(
        m_openbox, "openbox", {"--sm-disable"}, display, milliseconds, [](::Display* x) {
            // This property holds a window id, not a cardinal; Cardinals reads it because it
            // accepts any property type.
            return !Cardinals(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK").empty();
        });
}

WindowManager::~WindowManager() {
    Stop(m_openbox);
}

Compositor::Compositor(const QString& display, int milliseconds) {
    m_running = StartAndAwait(m_xcompmgr, "xcompmgr", {}, display, milliseconds, [](::Display* x) {
        // The compositing manager of screen 0 owns the selection _NET_WM_CM_S0.
        const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x));
        return XGetSelectionOwner(x, XInternAtom(x, selection.constData(), False)) != 0;
    });
}

Compositor::~Compositor() {
    Stop(m_xcompmgr);
}

WindowFrame FrameOf(const QString& display, const QString& windowId) {
    WindowFrame frame;
    ::Display* x = XOpenDisplay(display.toLatin1().constData());
    if (x == nullptr)
        return frame;
    // Takes decimal text only; an id written with 0x would become 0.
    const Window window = windowId.toULong();
    XWindowAttributes attributes{};
    int left = 0, top = 0;
    Window child = 0;
    // A window manager may put the window inside a frame of its own, and the attributes' x and y
    // would then count from that frame, not from the screen.
    if (XGetWindowAttributes(x, window, &attributes) &&
        XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child))
        frame.client = QRect(left, top, attributes.width, attributes.height);
    const std::vector<long> extents = Cardinals(x, window, "_NET_FRAME_EXTENTS");
    // The property lists left, right, top, bottom but QMargins takes left, top, right, bottom: 1,
    // 1, 20, 5 becomes QMargins(1, 20, 1, 5).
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
    // For a bar 400 wide and 20 high, starting at 0, the label runs from 24 to 335.
    const QRect label(titleBar.left() + unit + 4, titleBar.top(), titleBar.width() - 4 * unit - 8,
                      titleBar.height());
    QRect ink;
    // The ground is found row by row, so a bar shaded from top to bottom does not count as ink.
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
    // Cut tight round the ink, so where a caption stands in its bar does not matter when two are
    // compared.
    return ink.isEmpty() ? QImage() : shot.copy(ink);
}

} // namespace tesu::test
