#pragma once

// What a session of the real program on a real screen does alike under X11 and Wayland:
// waiting for the program to end, finding the view on a screenshot and waiting on the screen.
// Each wait ends at the step deadline at the latest; one that runs into it fails the running
// test with what it was waiting for and returns false.

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <functional>
#include <memory>

namespace tesu::test {

class ScreenSession {
public:
    virtual ~ScreenSession() = default;

    virtual QImage Screenshot() = 0;

    // How long one step may take: an input's change, the screen coming to rest, a window
    // showing or going.
    void SetStepDeadline(int milliseconds) { m_stepMs = milliseconds; }
    int StepDeadline() const { return m_stepMs; }

    // Waits for the program to end; its exit code, -1 if it is still running, -2 if it crashed.
    int WaitForExit(int milliseconds = 10000);

    // Top-left of the game view on the screen: the first pixel of its green field. It is
    // looked up once; after a change of the frame's bars, call ViewMayHaveMoved.
    QPoint FindViewOrigin();
    void ViewMayHaveMoved() { m_viewOrigin = {-1, -1}; }

    // Waits until a screenshot shows what `shows` looks for, then for the screen to hold
    // still. `what` names the awaited sight in the failure.
    bool WaitForScreen(const std::function<bool(const QImage&)>& shows, const QString& what);
    // Waits until two screenshots in a row are alike. Alone this proves nothing was handled;
    // it settles the screen before an input whose change is then awaited.
    bool WaitForStillScreen();

protected:
    // Waits for the screen to change from before after input, then to hold still.
    bool WaitForChangeFrom(const QImage& before, const QString& input);

    std::unique_ptr<QProcess> m_program;
    int m_stepMs = 10000;

private:
    QPoint m_viewOrigin{-1, -1};
};

} // namespace tesu::test
