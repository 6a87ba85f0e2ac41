#include "x11_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <X11/Xlib.h>
#include <functional>

namespace tesu::testing {
namespace {

bool WaitUntil(int milliseconds, const std::function<bool()>& ready) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (ready())
            return true;
        QThread::msleep(20);
    }
    return ready();
}

} // namespace

// Xvfb picks a free display itself and writes its number to standard output, so tests
// running side by side never share a server.
X11Session::X11Session() {
    auto xvfb = std::make_unique<QProcess>();
    xvfb->setProcessChannelMode(QProcess::SeparateChannels);
    xvfb->setStandardErrorFile(QProcess::nullDevice());
    xvfb->start("Xvfb",
                {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    if (!xvfb->waitForStarted(5000))
        return;
    QByteArray number;
    if (!WaitUntil(10000, [&] {
            xvfb->waitForReadyRead(50);
            number += xvfb->readAllStandardOutput();
            return number.contains('\n');
        }))
        return;
    m_display = ":" + QString::fromLatin1(number.trimmed());
    m_xvfb = std::move(xvfb);
}

X11Session::~X11Session() {
    for (QProcess* p : {m_program.get(), m_xvfb.get()})
        if (p != nullptr && p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
}

bool X11Session::StartProgram(const QStringList& arguments, const QStringList& wrapper,
                              int windowWaitMs) {
    m_program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    env.insert("XDG_CONFIG_HOME", m_config.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    m_program->setProcessEnvironment(env);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    if (wrapper.isEmpty())
        m_program->start(TESU_BINARY, arguments);
    else
        m_program->start(wrapper.first(), wrapper.mid(1) + QStringList{TESU_BINARY} + arguments);
    if (!m_program->waitForStarted(5000))
        return false;
    m_viewOrigin = {-1, -1};
    return WaitUntil(windowWaitMs, [&] {
        QProcess search;
        QProcessEnvironment e;
        e.insert("DISPLAY", m_display);
        search.setProcessEnvironment(e);
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^TESU$"});
        search.waitForFinished(5000);
        m_window = QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0);
        return !m_window.isEmpty() && FindViewOrigin().x() >= 0;
    });
}

int X11Session::WaitForExit(int milliseconds) {
    if (!m_program->waitForFinished(milliseconds))
        return -1;
    return m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -2;
}

bool X11Session::XDoTool(const QStringList& arguments) {
    QProcess xdotool;
    QProcessEnvironment env;
    env.insert("DISPLAY", m_display);
    xdotool.setProcessEnvironment(env);
    xdotool.start("xdotool", arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

QImage X11Session::Screenshot() {
    QProcess import;
    QProcessEnvironment env;
    env.insert("DISPLAY", m_display);
    import.setProcessEnvironment(env);
    import.start("import", {"-display", m_display, "-window", "root", "png:-"});
    import.waitForFinished(20000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QPoint X11Session::FindViewOrigin() {
    if (m_viewOrigin.x() >= 0)
        return m_viewOrigin;
    const QImage shot = Screenshot();
    const QRgb green = qRgb(100, 200, 100);
    // The first screen row with a run of 1012 green pixels is the view's top row.
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = (shot.pixel(x, y) | 0xFF000000u) == green ? run + 1 : 0;
            if (run == 1012) {
                m_viewOrigin = {x - 1011, y};
                return m_viewOrigin;
            }
        }
    }
    return {-1, -1};
}

void X11Session::ClickView(QPoint viewPoint, int button) {
    const QPoint at = FindViewOrigin() + viewPoint;
    XDoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    XDoTool({"click", QString::number(button)});
    WaitForStillScreen();
}

// Real input through the XTEST extension goes to the focused window; xdotool's --window
// would send a synthetic event instead, which toggles no lock key.
void X11Session::Key(const QString& chord) {
    XDoTool({"windowfocus", "--sync", m_window});
    XDoTool({"key", chord});
    WaitForStillScreen();
}

// The program has handled the input once two screenshots in a row are alike.
void X11Session::WaitForStillScreen() {
    QThread::msleep(30);
    QImage last = Screenshot();
    WaitUntil(5000, [&] {
        QThread::msleep(30);
        QImage now = Screenshot();
        const bool still = now == last;
        last = std::move(now);
        return still;
    });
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
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

} // namespace tesu::testing
