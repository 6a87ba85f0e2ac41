/*
 * Builds each input out of the screenshots, pointer and keys that a subclass supplies. ClickView
 * and Key share one order: ready the pointer or the focus, let the screen rest, take a picture,
 * send the input, then wait until the screen differs from that picture and rests again. The
 * polling is left to the free functions of screen_waits, with m_stepMs as the deadline.
 */
#include "support/screen_session.h"

#include "support/screen_waits.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tesu::test {

int ScreenSession::WaitForExit(int milliseconds) {
    if (!m_program->waitForFinished(milliseconds))
        return -1;
    // The exit code means something only after a normal exit, so a crash gets its own -2.
    return m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -2;
}

QByteArray ScreenSession::ProgramErrors() const {
    QFile file(ErrorsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPoint ScreenSession::FindViewOrigin() {
    // A negative x marks the origin as unknown. A search that finds no green field leaves it so,
    // and the next call looks again.
    if (m_viewOrigin.x() < 0)
        m_viewOrigin = GreenViewOrigin(Screenshot());
    return m_viewOrigin;
}

bool ScreenSession::ClickView(QPoint viewPoint, int button) {
    const QPoint at = FindViewOrigin() + viewPoint;
    if (!MovePointer(at) || !WaitForStillScreen())
        return false;
    // Taken once the pointer has arrived and the screen rests, so that a highlight under the
    // pointer does not pass for the effect of the click.
    const QImage before = Screenshot();
    return PressButton(button) && WaitForChangeFrom(before, QStringLiteral("button %1 at %2,%3")
                                                                .arg(button)
                                                                .arg(viewPoint.x())
                                                                .arg(viewPoint.y()));
}

bool ScreenSession::Key(const QString& chord) {
    if (!FocusProgram() || !WaitForStillScreen())
        return false;
    const QImage before = Screenshot();
    return PressChord(chord) && WaitForChangeFrom(before, "the key " + chord);
}

bool ScreenSession::WaitForWindows(int count, QStringList* found, const QString& title) {
    QStringList windows;
    const bool seen = WaitUntil(m_stepMs, [&] {
        windows = Windows(title);
        return windows.size() == count;
    });
    if (!seen)
        ADD_FAILURE() << "waited " << m_stepMs << " ms for " << count << " windows titled "
                      << title.toStdString() << ", saw " << windows.size() << ": "
                      << windows.join(", ").toStdString();
    // Filled after a timeout too, with the windows last seen.
    if (found != nullptr)
        *found = windows;
    return seen;
}

bool ScreenSession::WaitForChangeFrom(const QImage& before, const QString& input) {
    return WaitForScreen([&](const QImage& now) { return now != before; },
                         "the screen to change after " + input);
}

bool ScreenSession::WaitForScreen(const std::function<bool(const QImage&)>& shows,
                                  const QString& what) {
    // The member hides the free function of the same name; test:: reaches past it.
    return test::WaitForScreen([this] { return Screenshot(); }, shows, what, m_stepMs);
}

bool ScreenSession::WaitForScreenToBe(const QImage& expected, const QString& what) {
    return WaitForScreen([&](const QImage& now) { return now == expected; }, what);
}

bool ScreenSession::WaitForStillScreen() {
    return test::WaitForStillScreen([this] { return Screenshot(); }, m_stepMs);
}

} // namespace tesu::test
