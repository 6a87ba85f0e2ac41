#pragma once

// The real program in a real X server: Xvfb, the `tesu` binary, xdotool for real X input and
// the list of windows, and screenshots of the screen. The waits and the inputs are the
// ScreenSession's.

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
    // The server's resource database, as xrdb sets it, such as "Xft.dpi: 144\n".
    bool SetResources(const QByteArray& resources);
    QProcess& Program() { return *m_program; }
    QString WindowId() const { return m_window; }
    // The ids of the visible windows whose title matches the regular expression.
    QStringList Windows(const QString& title) override;

    // Waits until a second window titled "TESU", a message box, is on the screen and has the
    // keyboard, which the window manager gives it some time after it shows; its id goes to
    // `box` when given. A key pressed sooner would go to the frame.
    bool WaitForFocusedBox(QString* box = nullptr);

    // Runs xdotool with these arguments against this display; false, and a failure of the
    // test, if it fails or does not finish within the step deadline.
    bool XDoTool(const QStringList& arguments);
    QImage Screenshot() override;

    // Asks the window politely to close, as a window manager does.
    bool CloseWindowLikeAWindowManager();

private:
    QString ErrorsFile() const override;
    bool MovePointer(QPoint screenPoint) override;
    bool PressButton(int button) override;
    bool PressChord(const QString& chord) override;
    bool FocusProgram() override;

    QString m_display;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_window;
    QString m_workingDirectory;
    QProcessEnvironment m_programEnvironment;
};

} // namespace tesu::test
