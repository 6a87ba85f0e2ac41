// The tesu program ended by the signals of a log-out or a closed terminal: it ends as a close
// of its window does, keeping the workspace and the recent files. Two of them on one profile
// keep each other's recent files.

#include "support/screen_waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tesu {
namespace {

class SignalEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_scratch.isValid()); }

    QString MakeFile(const QString& name) const {
        QFile file(m_scratch.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    // Starts tesu on fileName and returns once it catches the three signals.
    std::unique_ptr<QProcess> StartTesu(const QString& fileName,
                                        const QString& temporaryFolder = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!temporaryFolder.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_scratch.filePath("config"));
        process->setProcessEnvironment(environment);
        process->start(TESU_PROGRAM, {fileName});
        EXPECT_TRUE(process->waitForStarted(10000));
        bool catches = false;
        test::WaitUntil(30000, [&] {
            catches = CatchesEndSignals(process->processId());
            return catches || Ended(*process);
        });
        if (!catches)
            ADD_FAILURE() << "tesu did not come to catch the signals: "
                          << process->readAllStandardError().toStdString();
        return process;
    }
    // Whether the program has ended: waitForFinished takes in an end that state() alone does
    // not see without an event loop, so that a program that ended at its start fails at once.
    static bool Ended(QProcess& process) {
        return process.waitForFinished(0) || process.state() == QProcess::NotRunning;
    }
    // The caught-signal mask of /proc/PID/status holds SIGHUP, SIGINT and SIGTERM.
    static bool CatchesEndSignals(qint64 pid) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("SigCgt:"))
                continue;
            const unsigned long long caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
            const unsigned long long wanted =
                (1ULL << (SIGHUP - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
            return (caught & wanted) == wanted;
        }
        return false;
    }
    static void EndBy(QProcess& process, int signal) {
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(30000)) << "still running after the signal";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
    QString ProfileFile() const {
        return m_scratch.filePath(QStringLiteral("config/アプリケーション ウィザードで生成された"
                                                 "ローカル アプリケーション/TESU.conf"));
    }
    QSettings Profile() const { return QSettings(ProfileFile(), QSettings::IniFormat); }

    QTemporaryDir m_scratch;
};

TEST_F(SignalEndTest, EachEndsTheProgramAsACloseOfItsWindowDoes) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        QFile::remove(Profile().fileName());
        const QString game = MakeFile(QStringLiteral("game%1").arg(signal));
        const std::unique_ptr<QProcess> tesu = StartTesu(game);
        EndBy(*tesu, signal);
        const QSettings profile = Profile();
        EXPECT_FALSE(profile.value("Workspace/BarState").toByteArray().isEmpty());
        EXPECT_FALSE(profile.value("Workspace/WindowPlacement").toByteArray().isEmpty());
        EXPECT_EQ(profile.value("Recent File List/File1").toString(), game);
    }
}

TEST_F(SignalEndTest, TwoOnOneProfileKeepEachOthersRecentFiles) {
    const QString first = MakeFile(QStringLiteral("first"));
    const QString second = MakeFile(QStringLiteral("second"));
    const std::unique_ptr<QProcess> one = StartTesu(first);
    // The list is stored as each opens its file: the second is opened once the first is in.
    const bool listed = test::WaitUntil(30000, [&] {
        return Profile().value("Recent File List/File1").toString() == first || Ended(*one);
    });
    ASSERT_TRUE(listed && !Ended(*one))
        << "the first TESU's file never reached the recent-file list; it said: "
        << one->readAllStandardError().toStdString();
    const std::unique_ptr<QProcess> other = StartTesu(second);
    EndBy(*one, SIGTERM);
    EndBy(*other, SIGTERM);
    const QSettings profile = Profile();
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), second);
    EXPECT_EQ(profile.value("Recent File List/File2").toString(), first);
    EXPECT_FALSE(profile.contains("Recent File List/File3"));
}

// The profile needs no folder for temporary files: with TMPDIR missing, a file, or a folder
// that takes no file, the stored look and recent files are read, the session's changes are
// kept, and another program's lines come back byte for byte.
TEST_F(SignalEndTest, NoFolderForTemporaryFilesIsNeeded) {
    const QString file = MakeFile(QStringLiteral("a file"));
    const QString temporaryFolders[] = {m_scratch.filePath(QStringLiteral("missing")),
                                        file + QStringLiteral("/under"),
                                        QStringLiteral("/proc/self")};
    const QByteArray others = "[Other]\nvalue=caf\xe9 \xff\xfe end\nk\xff\xfe=1\n";
    for (const QString& temporary : temporaryFolders) {
        SCOPED_TRACE(temporary.toStdString());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ProfileFile()).path()));
        {
            QFile profile(ProfileFile());
            ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            profile.write(others + "\n[Workspace]\nApplicationLook=216\n\n"
                                   "[Recent%20File%20List]\nFile1=/home/user/old game\n");
        }
        const QString game = MakeFile(QStringLiteral("game"));
        const std::unique_ptr<QProcess> tesu = StartTesu(game, temporary);
        EndBy(*tesu, SIGTERM);
        EXPECT_FALSE(tesu->readAllStandardError().contains("tesu:"));
        const QSettings profile = Profile();
        EXPECT_EQ(profile.value("Workspace/ApplicationLook").toInt(), 216);
        EXPECT_FALSE(profile.value("Workspace/WindowPlacement").toByteArray().isEmpty());
        EXPECT_EQ(profile.value("Recent File List/File1").toString(), game);
        EXPECT_EQ(profile.value("Recent File List/File2").toString(), "/home/user/old game");
        QFile stored(ProfileFile());
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_TRUE(stored.readAll().startsWith(others + "\n[Workspace]\n"));
    }
}

// A log-out ends every TESU of the session at once: each stores what it has, merged with
// what the others store, and none has to give up.
TEST_F(SignalEndTest, SixteenEndedTogetherLoseNothing) {
    constexpr int kInstances = 16;
    constexpr int kRounds = 10;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QStringList files;
        std::vector<std::unique_ptr<QProcess>> tesus;
        for (int i = 0; i < kInstances; ++i) {
            files << MakeFile(QStringLiteral("round%1-game%2").arg(round).arg(i));
            tesus.push_back(StartTesu(files.back()));
        }
        for (const auto& tesu : tesus)
            ASSERT_EQ(::kill(static_cast<pid_t>(tesu->processId()), SIGTERM), 0);
        for (const auto& tesu : tesus) {
            ASSERT_TRUE(tesu->waitForFinished(60000)) << "still running after the signal";
            EXPECT_EQ(tesu->exitCode(), 0);
            // A lock found busy only delays a write; these lines say that one was given up.
            const QString err = QString::fromLocal8Bit(tesu->readAllStandardError());
            if (err.contains(QStringLiteral("will not be kept")) ||
                err.contains(QStringLiteral("are lost"))) {
                ++lost;
                ADD_FAILURE() << err.toStdString();
            }
        }
        const QSettings profile = Profile();
        EXPECT_EQ(profile.status(), QSettings::NoError);
        EXPECT_FALSE(profile.value("Workspace/BarState").toByteArray().isEmpty());
        QStringList recent;
        for (int entry = 1; entry <= 4; ++entry)
            recent
                << profile.value(QStringLiteral("Recent File List/File%1").arg(entry)).toString();
        EXPECT_EQ(recent.removeDuplicates(), 0) << recent.join(' ').toStdString();
        for (const QString& path : recent)
            EXPECT_TRUE(files.contains(path)) << path.toStdString();
    }
    EXPECT_EQ(lost, 0) << "instances out of " << kInstances * kRounds << " lost their settings";
}

} // namespace
} // namespace tesu
