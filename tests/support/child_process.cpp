/*
 * Runs other programs for the tests and gathers what became of them. RunProcess handles one
 * program from start to end and blocks meanwhile, while XvfbDisplay keeps a server running for as
 * long as the object lives. Both first make sure that an application object exists.
 */
#include "support/child_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>

namespace tesu::test {

namespace {

// QProcess wants an application object for its notifiers.
void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

} // namespace

QProcessEnvironment EnvironmentWithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    return environment;
}

ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment, int timeoutMs) {
    EnsureApplication();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessResult result;
    // A program that does not start gives the default result: not finished, exit code -1, no
    // output. The timeout counts for the start and again for the run.
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Waits for the killed process to end, so that the exit status and the remaining output
        // can be read below.
        process.waitForFinished();
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

XvfbDisplay::XvfbDisplay(WhenIdle whenIdle) {
    EnsureApplication();
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        return;
    // -displayfd 1: Xvfb picks a free display and writes its number to standard output once
    // it accepts connections. -noreset: the keyboard state outlives each test client, as the
    // server would otherwise start afresh whenever its last client leaves.
    QStringList arguments{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"};
    if (whenIdle == WhenIdle::Keep)
        arguments << "-noreset";
    m_server.start(xvfb, arguments);
    if (!m_server.waitForStarted(10000))
        return;
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, and only the newline shows that it is whole. The state
    // check ends the wait early if Xvfb exits.
    while (!number.endsWith('\n') && !deadline.hasExpired() &&
           m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        number += m_server.readAllStandardOutput();
    }
    // The output "7\n" becomes the name ":7"; without the newline the name stays empty.
    if (number.endsWith('\n'))
        m_name = ':' + QString::fromLatin1(number.trimmed());
}

XvfbDisplay::~XvfbDisplay() {
    if (m_server.state() != QProcess::NotRunning) {
        // Asks first, so that the server can remove its lock file and socket, and kills it only
        // after five seconds.
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

} // namespace tesu::test
