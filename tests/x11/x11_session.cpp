/*
 * Runs a private X server for a test and drives the program on it. The constructor starts Xvfb and
 * sets the display name that the later calls use to reach it. Input and window searches go through
 * one short xdotool process per call, while properties, screenshots and the close request each
 * open their own Xlib connection and close it again. StartProgram records the window id that the
 * focus, message box and close calls depend on, so it has to succeed before them. A window
 * manager, where a test needs one, is started separately.
 */
#include "x11_session.h"

#include "support/screen_waits.h"

#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's and GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tesu::test {
namespace {

QProcessEnvironment DisplayOnly(const QString& display) {
    // A default-constructed environment is empty, so the child gets DISPLAY alone and no setting
    // of the caller's desktop or home folder.
    QProcessEnvironment env;
    env.insert("DISPLAY", display);
    return env;
}

} // namespace

// Xvfb picks a free display itself and writes its number to standard output, so tests
// running side by side never share a server.
X11Session::X11Session(QSize screen) {
    auto xvfb = std::make_unique<QProcess>();
    xvfb->setProcessChannelMode(QProcess::SeparateChannels);
    xvfb->setStandardErrorFile(QProcess::nullDevice());
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // Without -noreset the server would reset when its last client disconnects. The Xlib
    // connections here are short, so a root property such as the one SetResources writes could
    // vanish before the program starts.
    xvfb->start("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset"});
    if (!xvfb->waitForStarted(5000))
        return;
    // The number may arrive in pieces. Waiting for the newline keeps a first read of "9" from
    // being taken for display 9 when "9\n" is still to come and the display is 99.
    QByteArray number;
    if (!WaitUntil(10000, [&] {
            xvfb->waitForReadyRead(50);
            number += xvfb->readAllStandardOutput();
            return number.contains('\n');
        }))
        return;
    m_display = ":" + QString::fromLatin1(number.trimmed());
    // Ownership moves to the member only now, so Running() implies a known display. On the early
    // returns the local QProcess kills its child as it is destroyed.
    m_xvfb = std::move(xvfb);
}

X11Session::~X11Session() {
    if (const QByteArray errors = ProgramErrors(); !errors.isEmpty())
        fprintf(stderr, "%s", errors.constData());
    // The server goes last, because its clients would lose their connection if it ended first.
    // Processes that were not started are null and skipped; the others get 3 seconds to end by
    // themselves before being killed.
    for (QProcess* p : {m_program.get(), m_windowManager.get(), m_xvfb.get()})
        if (p != nullptr && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
}

// A window manager that runs announces itself on the root window.
bool X11Session::StartWindowManager() {
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(DisplayOnly(m_display));
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->setStandardErrorFile(QProcess::nullDevice());
    m_windowManager->start("openbox", {"--sm-disable"});
    if (!m_windowManager->waitForStarted(m_stepMs)) {
        ADD_FAILURE() << "openbox did not start";
        return false;
    }
    ::Display* display = XOpenDisplay(m_display.toLatin1().constData());
    if (display == nullptr)
        return false;
    // False creates the atom if it does not exist yet, which matters because this may run before
    // openbox has named it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool managing = WaitUntil(m_stepMs, [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                           &type, &format, &count, &after, &data);
        if (data != nullptr)
            XFree(data);
        // Only one item of the property is requested, and count stays 0 while it is absent, so 1
        // means it has been set.
        return count == 1;
    });
    XCloseDisplay(display);
    if (!managing)
        ADD_FAILURE() << "openbox did not manage the display within " << m_stepMs << " ms";
    return managing;
}

bool X11Session::StartProgram(const QStringList& arguments, const QStringList& wrapper,
                              int windowWaitMs) {
    if (!LaunchProgram(arguments, wrapper))
        return false;
    const bool shown = WaitUntil(windowWaitMs, [&] {
        // value(0) gives an empty id when no window matches, and the next poll then searches
        // again. A window alone is not enough: the view must also be found on the screen.
        m_window = Windows(kTesuTitle).value(0);
        return !m_window.isEmpty() && FindViewOrigin().x() >= 0;
    });
    return shown && WaitForStillScreen();
}

// Leaves m_window as it was, so calls that need the window's id need StartProgram instead.
bool X11Session::LaunchProgram(const QStringList& arguments, const QStringList& wrapper) {
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    env.insert("XDG_CONFIG_HOME", m_config.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    // Inserted last, so a test's own variables win over both the inherited ones and those set
    // above.
    env.insert(m_programEnvironment);
    m_program->setProcessEnvironment(env);
    // Standard error goes to a file, which no amount of output can block, for the test to read;
    // the session shows it when it ends.
    m_program->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_program->setStandardErrorFile(ErrorsFile());
    m_program->setWorkingDirectory(m_workingDirectory);
    // With the wrapper {"valgrind", "-q"} and the argument "a", this runs valgrind with "-q", the
    // binary's path and "a", in that order.
    if (wrapper.isEmpty())
        m_program->start(TESU_BINARY, arguments);
    else
        m_program->start(wrapper.first(), wrapper.mid(1) + QStringList{TESU_BINARY} + arguments);
    ViewMayHaveMoved();
    return m_program->waitForStarted(5000);
}

QString X11Session::ErrorsFile() const {
    return m_config.filePath(QStringLiteral("program-errors"));
}

QStringList X11Session::Windows(const QString& title) {
    QProcess search;
    search.setProcessEnvironment(DisplayOnly(m_display));
    search.start("xdotool", {"search", "--onlyvisible", "--name", title});
    if (!search.waitForFinished(m_stepMs)) {
        ADD_FAILURE() << "xdotool search did not finish within " << m_stepMs << " ms";
        return {};
    }
    // One id per line: "12\n34\n" gives two entries, the empty piece after the last newline being
    // dropped. The exit code is not looked at, so no match is simply an empty list.
    return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

bool X11Session::WaitForFocusedBox(QString* box) {
    QStringList windows;
    if (!WaitForWindows(2, &windows))
        return false;
    windows.removeAll(m_window);
    // Exactly one window must remain once the program's own is taken out; otherwise it would be
    // unclear which is the box.
    if (windows.size() != 1) {
        ADD_FAILURE() << "no box beside the frame " << m_window.toStdString();
        return false;
    }
    if (box != nullptr)
        *box = windows.front();
    QString focused;
    const bool focusedBox = WaitUntil(m_stepMs, [&] {
        QProcess query;
        query.setProcessEnvironment(DisplayOnly(m_display));
        query.start("xdotool", {"getwindowfocus"});
        if (!query.waitForFinished(m_stepMs))
            return false;
        focused = QString::fromLatin1(query.readAllStandardOutput()).trimmed();
        return focused == windows.front();
    });
    if (!focusedBox)
        ADD_FAILURE() << "waited " << m_stepMs << " ms for the box "
                      << windows.front().toStdString() << " to have the keyboard; "
                      << focused.toStdString() << " has it";
    return focusedBox;
}

bool X11Session::XDoTool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.setProcessEnvironment(DisplayOnly(m_display));
    xdotool.start("xdotool", arguments);
    const bool done = xdotool.waitForFinished(m_stepMs);
    if (!done || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString()
                      << (done ? " failed" : " did not finish in time");
        return false;
    }
    return true;
}

// Read straight from the server: a screenshot taken through another program, encoded and
// decoded, takes long enough on a loaded machine to miss what the program shows for a moment.
QImage X11Session::Screenshot() {
    ::Display* display = XOpenDisplay(m_display.toLatin1().constData());
    if (display == nullptr) {
        ADD_FAILURE() << "no screenshot: the display " << m_display.toStdString()
                      << " cannot be opened";
        return {};
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    XImage* shot = XGetImage(display, root, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // Stays null if the image could not be fetched or has another pixel layout, which is what the
    // check at the end reports.
    QImage image;
    // XGetPixel reads the server's byte order; the masks are those of Xvfb's 24-bit screen.
    if (shot != nullptr && shot->bits_per_pixel == 32 && shot->red_mask == 0xFF0000 &&
        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF) {
        image = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Format_RGB32 wants the top byte set, so a server pixel 0x336699 is stored as
            // 0xFF336699.
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xFF000000u;
        }
    }
    if (shot != nullptr)
        XDestroyImage(shot);
    XCloseDisplay(display);
    if (image.isNull())
        ADD_FAILURE() << "no screenshot of " << m_display.toStdString()
                      << " in 32-bit RGB from the server";
    return image;
}

bool X11Session::MovePointer(QPoint screenPoint) {
    // With --sync xdotool returns after the pointer has moved, so a click sent by the next process
    // lands at the new place.
    return XDoTool({"mousemove", "--sync", QString::number(screenPoint.x()),
                    QString::number(screenPoint.y())});
}

bool X11Session::PressButton(int button) {
    // Presses and releases wherever the pointer is, so MovePointer has to come first.
    return XDoTool({"click", QString::number(button)});
}

// Real input through the XTEST extension goes to the focused window; xdotool's --window
// would send a synthetic event instead, which toggles no lock key.
bool X11Session::FocusProgram() {
    return XDoTool({"windowfocus", "--sync", m_window});
}

bool X11Session::PressChord(const QString& chord) {
    return XDoTool({"key", chord});
}

bool X11Session::SetResources(const QByteArray& resources) {
    ::Display* display = XOpenDisplay(m_display.toLatin1().constData());
    if (display == nullptr)
        return false;
    // Replaces the whole database instead of merging into it. Format 8 counts bytes, so "Xft.dpi:
    // 144\n" has length 13.
    XChangeProperty(display, DefaultRootWindow(display),
                    XInternAtom(display, "RESOURCE_MANAGER", False),
                    XInternAtom(display, "STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.constData()),
                    static_cast<int>(resources.size()));
    // Waits until the server has handled the change, so a program started next finds the new
    // resources.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool X11Session::CloseWindowLikeAWindowManager() {
    ::Display* display = XOpenDisplay(m_display.toLatin1().constData());
    if (display == nullptr)
        return false;
    const Window window = m_window.toULong();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    // Tells only that the request was sent; the program decides whether to close, so a caller has
    // to wait for that itself.
    return sent != 0;
}

} // namespace tesu::test
