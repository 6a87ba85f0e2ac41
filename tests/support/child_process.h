#pragma once

// Running programs from a test: a probe under a chosen environment, and an X server of the
// test's own.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tesu::test {

struct ProcessResult {
    bool finished = false; // false: it did not end in time and was killed
    bool crashed = false;  // ended by a signal
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment of this process with QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY removed.
QProcessEnvironment EnvironmentWithoutDisplay();

ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, int timeoutMs = 30000);

// Xvfb on a display number it picks itself; Name() is empty when Xvfb could not start.
class XvfbDisplay {
public:
    enum class WhenIdle { Keep, Reset };
    // Reset: the server starts afresh whenever its last client leaves, as a bare X server
    // started by xinit does.
    explicit XvfbDisplay(WhenIdle whenIdle = WhenIdle::Keep);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    const QString& Name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace tesu::test
