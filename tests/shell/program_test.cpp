// The tesu program itself, started as a user starts it.

#include "support/child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace tesu {
namespace {

using test::ProcessResult;
using test::RunProcess;

// Starts the built program as a child process and judges it from outside: whether it keeps
// running, its exit status, its error output and the profile it stores. Each test begins with an
// environment that has no display and adds just the platform or server it is about. Where a game
// should start, still running when the time is up is the pass; where a start must fail, the
// process has to end by itself. Tests that act on the program while it runs, or run several at
// once, drive QProcess themselves instead of calling RunProcess.
class ProgramTest : public ::testing::Test {
protected:
    QProcessEnvironment Offscreen() const {
        QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        return environment;
    }
    // GoogleTest makes a new fixture for each test, so no test sees the profile or game files of
    // another. The folder goes with the fixture.
    QTemporaryDir m_config;
};

TEST_F(ProgramTest, AReadableFileStartsTheGame) {
    const QString named = m_config.filePath(QStringLiteral("game"));
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file was created empty, and that is enough for a start. An early end fails the test,
    // with the program's own words in the message.
    const ProcessResult result = RunProcess(TESU_PROGRAM, {named}, Offscreen(), 1500);
    EXPECT_FALSE(result.finished) << "it ended: " << result.err.toStdString();
}

// Made and named through the shell: QProcess passes its arguments as text.
TEST_F(ProgramTest, AFileNamedInBytesThatAreNoUtf8StartsTheGame) {
    // After "sh -c script" the next argument is $0, here the program, and the one after it is $1,
    // the folder. printf turns \377 into the byte 0xFF, which never occurs in UTF-8. exec puts the
    // program in the shell's place, so the process being watched is the program and not a shell
    // around it.
    const ProcessResult result = RunProcess(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("name=\"$1/$(printf 'game\\377')\"; : >\"$name\"; exec \"$0\" \"$name\""),
         QStringLiteral(TESU_PROGRAM), m_config.path()},
        Offscreen(), 1500);
    EXPECT_FALSE(result.finished) << "it ended: " << result.err.toStdString();
}

// The X server going away ends the program at once, without its usual end: the file named at
// the start is in the profile's recent list all the same, under the bytes of its name.
TEST_F(ProgramTest, TheDisplayGoingAwayLosesNoRecentFile) {
    // Held by pointer so that the test can end the server while the program still runs.
    auto server = std::make_unique<test::XvfbDisplay>();
    if (server->Name().isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    // The raw byte is appended after encoding; going through a QString could change it. For the
    // same reason the file is made with open() and not with QFile.
    const QByteArray named = QFile::encodeName(m_config.path()) + "/game\xff";
    const int made = ::open(named.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(made, 0);
    ::close(made);
    QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
    environment.insert(QStringLiteral("DISPLAY"), server->Name());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    QProcess tesu;
    tesu.setProcessEnvironment(environment);
    // Through the shell: QProcess passes its arguments as text.
    tesu.start(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"),
                QStringLiteral("exec \"$0\" \"$(printf '%s/game\\377' \"$1\")\""),
                QStringLiteral(TESU_PROGRAM), m_config.path()});
    ASSERT_TRUE(tesu.waitForStarted(10000));
    const QString profile =
        m_config.filePath(QStringLiteral("アプリケーション ウィザードで生成されたローカル "
                                         "アプリケーション/TESU.conf"));
    // Each call makes a new QSettings, so that a poll sees what the other process has written
    // since. The value is taken as bytes, to be compared with the name as it is on disk.
    const auto stored = [&profile] {
        return QSettings(profile, QSettings::IniFormat)
            .value("Recent File List/File1")
            .toByteArray();
    };
    const QDeadlineTimer deadline(30000);
    while (stored() != named && !deadline.hasExpired() && tesu.state() == QProcess::Running)
        QThread::msleep(50);
    // Checked before the server goes: it shows that the entry was stored during the run and not by
    // something done at the end.
    EXPECT_EQ(stored(), named) << "stored while the program runs";
    server.reset();
    ASSERT_TRUE(tesu.waitForFinished(30000)) << "still running without its display";
    EXPECT_NE(tesu.exitCode(), 0);
    EXPECT_EQ(stored(), named);
}

// The display check's own connection is the server's only client until Qt connects: were it
// closed first, the server would be starting afresh just as Qt connects. Only a server's
// first start meets it with no client at all, so each start has a new server; they start
// side by side, which makes that moment more likely to be met.
TEST_F(ProgramTest, StartsOnServersThatResetWhenTheirLastClientLeaves) {
    constexpr int kStarts = 12;
    std::vector<std::unique_ptr<test::XvfbDisplay>> servers;
    // Declared after the servers and so destroyed before them: no program outlives its display.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < kStarts; ++i) {
        servers.push_back(std::make_unique<test::XvfbDisplay>(test::XvfbDisplay::WhenIdle::Reset));
        ASSERT_FALSE(servers.back()->Name().isEmpty()) << "Xvfb did not start";
    }
    for (const auto& server : servers) {
        QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
        environment.insert(QStringLiteral("DISPLAY"), server->Name());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->setProcessEnvironment(environment);
        programs.back()->start(QStringLiteral(TESU_PROGRAM), {});
    }
    // One deadline for all: each wait gets only what is left of the two seconds, so twelve
    // programs take about two seconds together, not twenty-four. Once it has run out, the
    // remaining waits just look.
    QDeadlineTimer started(2000);
    for (const auto& program : programs) {
        EXPECT_FALSE(program->waitForFinished(static_cast<int>(started.remainingTime())))
            << "it ended with " << program->exitCode() << ": "
            << program->readAllStandardError().toStdString();
        program->kill();
        program->waitForFinished(5000);
    }
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndEndsWithStatus1) {
    QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
    // The number only has to be one that no server answers to; the message must repeat it.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    const ProcessResult result = RunProcess(TESU_PROGRAM, {}, environment);
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral(":987"))) << result.err.toStdString();
}

TEST_F(ProgramTest, APlatformThatCannotBeUsedIsNamedInOneLineAndEndsWithStatus1) {
    struct Case {
        const char* platform; // QT_QPA_PLATFORM; nullptr: not set
        QStringList arguments;
        QString says;
    };
    // The third row shows that the -platform argument wins over QT_QPA_PLATFORM, and that an
    // unknown plugin is named without its options. The last row names the whole text, options
    // included. The first expected text stops after "installed: ", since the list that follows
    // depends on the Qt in use.
    const Case cases[] = {
        {"nosuch",
         {},
         "tesu: cannot open a window: Qt has no platform plugin \"nosuch\" (installed: "},
        {nullptr, {"-platform", "bogus"}, "Qt has no platform plugin \"bogus\""},
        {"xcb", {"-platform", "nosuch:x=1"}, "Qt has no platform plugin \"nosuch\""},
        {"wayland",
         {},
         "tesu: cannot open a window: the Wayland display \"wayland-5\" is not there"},
        {"xcb", {}, "tesu: cannot open a window: DISPLAY is not set"},
        {nullptr,
         {"-platform", "linuxfb:fb=/nonexistent"},
         "tesu: cannot open a window on the platform \"linuxfb:fb=/nonexistent\": "},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        // The runtime folder is the test's own and holds no socket, so "wayland-5" cannot be found
        // there. Both variables are set for every row; only the row that asks for wayland reports
        // them.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_config.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-5"));
        if (c.platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), c.platform);
        const ProcessResult result = RunProcess(TESU_PROGRAM, c.arguments, environment);
        ASSERT_TRUE(result.finished) << c.says.toStdString();
        EXPECT_FALSE(result.crashed) << c.says.toStdString();
        EXPECT_EQ(result.exitCode, 1) << c.says.toStdString();
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
        // One line break in all: neither Qt nor the program adds a second line to the message.
        EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
    }
}

} // namespace
} // namespace tesu
