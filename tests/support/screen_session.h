#pragma once

// What a session of the real program on a real screen does alike under X11 and Wayland:
// waiting for the program to end, reading what it wrote to standard error, finding the view on
// a screenshot, clicking and pressing keys in it, and waiting on the screen and its windows.
// Each wait ends at the step deadline at the latest; one that runs into it fails the running
// test with what it was waiting for and returns false. An input waits for the change it
// causes, then for the screen to hold still: two equal screenshots alone would also accept a
// screen taken before the repaint.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tesu::test {

// The title of the program's frame and of its message boxes, as a pattern for Windows.
inline const QString kTesuTitle = QStringLiteral("^TESU$");

class ScreenSession {
public:
    virtual ~ScreenSession() = default;

    virtual QImage Screenshot() = 0;
    // The windows on the screen now whose title matches the regular expression: their ids
    // under X11, their titles under Wayland.
    virtual QStringList Windows(const QString& title) = 0;

    // How long one step may take: an input's change, the screen coming to rest, a window
    // showing or going.
    void SetStepDeadline(int milliseconds) { m_stepMs = milliseconds; }
    int StepDeadline() const { return m_stepMs; }

    // Waits for the program to end; its exit code, -1 if it is still running, -2 if it crashed.
    int WaitForExit(int milliseconds = 10000);
    // What the program wrote to standard error so far.
    QByteArray ProgramErrors() const;

    // Top-left of the game view on the screen: the first pixel of its green field. It is
    // looked up once; after a change of the frame's bars, call ViewMayHaveMoved.
    QPoint FindViewOrigin();
    void ViewMayHaveMoved() { m_viewOrigin = {-1, -1}; }

    // A click of button 1 (left), 2 or 3 (right) at a point of the view, after the pointer has
    // moved there and the screen has settled; then waits for the change and for stillness.
    bool ClickView(QPoint viewPoint, int button = 1);
    // Presses a chord such as "ctrl+n", "Caps_Lock" or "Menu" in the program's window; then
    // waits likewise.
    bool Key(const QString& chord);

    // Waits until exactly `count` windows whose title matches are on the screen, such as the
    // frame and a message box, both titled "TESU"; what Windows gave goes to `found` when given.
    bool WaitForWindows(int count, QStringList* found = nullptr, const QString& title = kTesuTitle);

    // Waits until a screenshot shows what `shows` looks for, then for the screen to hold
    // still. `what` names the awaited sight in the failure.
    bool WaitForScreen(const std::function<bool(const QImage&)>& shows, const QString& what);
    // Waits until a screenshot is exactly `expected`, as after a menu or a box has gone and
    // the window has repainted what it covered; then for stillness.
    bool WaitForScreenToBe(const QImage& expected, const QString& what);
    // Waits until screenshots stay alike for a moment. Alone this proves nothing was handled;
    // it settles the screen before an input whose change is then awaited.
    bool WaitForStillScreen();

protected:
    // The file the program's standard error goes to, which no amount of output can block.
    virtual QString ErrorsFile() const = 0;
    // Real input of the session's own kind, each failing the test when it does not arrive:
    // the pointer moved to a point of the screen, a button pressed and released there, and
    // the keys of a chord pressed in order and released in reverse, as a person presses them.
    virtual bool MovePointer(QPoint screenPoint) = 0;
    virtual bool PressButton(int button) = 0;
    virtual bool PressChord(const QString& chord) = 0;
    // Gives the program's window the keyboard, where the session must; by default the keys
    // go to the window that has the focus already.
    virtual bool FocusProgram() { return true; }

    std::unique_ptr<QProcess> m_program;
    int m_stepMs = 10000;

private:
    // Waits for the screen to change from before after input, then to hold still.
    bool WaitForChangeFrom(const QImage& before, const QString& input);

    QPoint m_viewOrigin{-1, -1};
};

} // namespace tesu::test
