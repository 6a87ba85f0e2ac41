#pragma once

// The real program in a real X server: Xvfb, the `tesu` binary, xdotool for real X input and
// screenshots of the screen.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace tesu::testing {

class X11Session {
public:
    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Running() const { return m_xvfb != nullptr; }
    QString DisplayName() const { return m_display; }
    // The configuration folder the program sees as XDG_CONFIG_HOME.
    QString ConfigHome() const { return m_config.path(); }

    // Starts the program, run by the wrapper command when one is given (such as valgrind and
    // its options), and waits up to windowWaitMs for its window "TESU"; false if it did not
    // appear.
    bool StartProgram(const QStringList& arguments = {}, const QStringList& wrapper = {},
                      int windowWaitMs = 15000);
    // Waits for the program to end; its exit code, or -1 if it is still running.
    int WaitForExit(int milliseconds = 10000);
    QProcess& Program() { return *m_program; }
    QString WindowId() const { return m_window; }

    // Runs xdotool with these arguments against this display.
    bool XDoTool(const QStringList& arguments);
    QImage Screenshot();
    // Top-left of the game view on the screen: the first pixel of its green field. It is
    // looked up once; after a change of the frame's bars, call ViewMayHaveMoved.
    QPoint FindViewOrigin();
    void ViewMayHaveMoved() { m_viewOrigin = {-1, -1}; }
    // A left click at a point of the view's client area, after the pointer has moved there.
    void ClickView(QPoint viewPoint, int button = 1);
    // Presses a key chord such as "ctrl+n".
    void Key(const QString& chord);
    // Asks the window politely to close, as a window manager does.
    bool CloseWindowLikeAWindowManager();

private:
    void WaitForStillScreen();

    QString m_display;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_program;
    QString m_window;
    QPoint m_viewOrigin{-1, -1};
};

} // namespace tesu::testing
