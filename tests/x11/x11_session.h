#pragma once

// The real program in a real X server: Xvfb, the `tesu` binary, xdotool for real X input and
// screenshots of the screen.
//
// Every wait ends at the session's step deadline at the latest; a wait that runs into it
// fails the running test with what it was waiting for, and returns false so that the test can
// stop there. An input waits for the change it causes, then for the screen to hold still:
// two equal screenshots alone would also accept a screen taken before the repaint.

#include "support/screen_session.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tesu::test {

class X11Session : public ScreenSession {
public:
    // An X server with one screen of this size.
    explicit X11Session(QSize screen = {1280, 800});
    ~X11Session() override;
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Running() const { return m_xvfb != nullptr; }
    QString DisplayName() const { return m_display; }
    // The configuration folder the program sees as XDG_CONFIG_HOME.
    QString ConfigHome() const { return m_config.path(); }

    // Starts openbox on the display and waits until it manages windows; false, and a failure
    // of the test, if it does not within the step deadline.
    bool StartWindowManager();

    // Starts the program, run by the wrapper command when one is given (such as valgrind and
    // its options), waits up to windowWaitMs for its window "TESU" to show the view, and then
    // for the screen to hold still; false if the window did not appear.
    bool StartProgram(const QStringList& arguments = {}, const QStringList& wrapper = {},
                      int windowWaitMs = 15000);
    // Starts the program as StartProgram does, without waiting for any window.
    bool LaunchProgram(const QStringList& arguments = {}, const QStringList& wrapper = {});
    // The folder the program starts in; by default the test's own.
    void SetWorkingDirectory(const QString& folder) { m_workingDirectory = folder; }
    // Sets a variable of the program's environment for later starts.
    void SetProgramEnvironment(const QString& name, const QString& value) {
        m_programEnvironment.insert(name, value);
    }
    // What the program wrote to standard error so far.
    QByteArray ProgramErrors() const;
    // The server's resource database, as xrdb sets it, such as "Xft.dpi: 144\n".
    bool SetResources(const QByteArray& resources);
    QProcess& Program() { return *m_program; }
    QString WindowId() const { return m_window; }
    // The ids of the visible windows whose title matches the regular expression.
    QStringList VisibleWindows(const QString& title = QStringLiteral("^TESU$"));
    // Waits until exactly `count` such windows are visible, such as the frame and a message
    // box; their ids go to `ids` when given.
    bool WaitForWindows(int count, QStringList* ids = nullptr,
                        const QString& title = QStringLiteral("^TESU$"));

    // Runs xdotool with these arguments against this display; false, and a failure of the
    // test, if it fails or does not finish within the step deadline.
    bool XDoTool(const QStringList& arguments);
    QImage Screenshot() override;

    // A click at a point of the view's client area, after the pointer has moved there and
    // the screen has settled; then waits for the screen to change and hold still.
    bool ClickView(QPoint viewPoint, int button = 1);
    // Presses a key chord such as "ctrl+n" in the focused program window; then waits for the
    // screen to change and hold still.
    bool Key(const QString& chord);

    // Asks the window politely to close, as a window manager does.
    bool CloseWindowLikeAWindowManager();

private:
    QString ErrorsFile() const;

    QString m_display;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_window;
    QString m_workingDirectory;
    QProcessEnvironment m_programEnvironment;
};

} // namespace tesu::test
