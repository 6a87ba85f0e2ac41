#include "support/screen_session.h"

#include "support/screen_waits.h"

namespace tesu::test {

int ScreenSession::WaitForExit(int milliseconds) {
    if (!m_program->waitForFinished(milliseconds))
        return -1;
    return m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -2;
}

QPoint ScreenSession::FindViewOrigin() {
    if (m_viewOrigin.x() < 0)
        m_viewOrigin = GreenViewOrigin(Screenshot());
    return m_viewOrigin;
}

bool ScreenSession::WaitForChangeFrom(const QImage& before, const QString& input) {
    return WaitForScreen([&](const QImage& now) { return now != before; },
                         "the screen to change after " + input);
}

bool ScreenSession::WaitForScreen(const std::function<bool(const QImage&)>& shows,
                                  const QString& what) {
    return test::WaitForScreen([this] { return Screenshot(); }, shows, what, m_stepMs);
}

bool ScreenSession::WaitForStillScreen() {
    return test::WaitForStillScreen([this] { return Screenshot(); }, m_stepMs);
}

} // namespace tesu::test
