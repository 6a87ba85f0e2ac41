#pragma once

// openbox on a test's X server, for the cases that need a window manager, and what it shows of
// a window: its frame around the client area; xcompmgr for those that need a compositor.

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QString>

namespace tesu::test {

class WindowManager {
public:
    // Starts openbox and waits up to milliseconds until it manages the screen.
    explicit WindowManager(const QString& display, int milliseconds = 10000);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return m_running; }

private:
    QProcess m_openbox;
    bool m_running = false;
};

// xcompmgr: windows are drawn off the screen and composed, so uncovering one exposes nothing.
class Compositor {
public:
    // Starts xcompmgr and waits up to milliseconds until it composes the screen.
    explicit Compositor(const QString& display, int milliseconds = 10000);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    bool Running() const { return m_running; }

private:
    QProcess m_xcompmgr;
    bool m_running = false;
};

struct WindowFrame {
    QRect client;     // on the screen
    QMargins extents; // the window manager's frame around it; zero until it is decorated
    QRect TitleBar() const {
        return {client.left() - extents.left(), client.top() - extents.top(),
                client.width() + extents.left() + extents.right(), extents.top()};
    }
};

// Where the window with that id is now.
WindowFrame FrameOf(const QString& display, const QString& windowId);

// The caption's text in a title bar on a screenshot, cut to the pixels that differ from each
// row's ground, between the window icon on the left and the buttons on the right.
QImage CaptionInk(const QImage& shot, const QRect& titleBar);

} // namespace tesu::test
