// "tesu --engine" started as a host starts it: with no display of any kind, a script on its
// standard input and the answers read from its standard output.

#include "support/child_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace tesu {
namespace {

// Each test gets a fresh engine process. Lines taken by ReadUntil are gone from its output, so a
// later readAllStandardOutput() gives just what came after them.
class EngineProgram : public ::testing::Test {
protected:
    void SetUp() override {
        m_tesu.setProcessEnvironment(test::EnvironmentWithoutDisplay());
        m_tesu.start(QStringLiteral(TESU_PROGRAM), {QStringLiteral("--engine")});
        ASSERT_TRUE(m_tesu.waitForStarted(10000));
    }
    void TearDown() override {
        // A test that stopped at a failed assertion leaves the engine running; it is killed here
        // and given time to end before m_tesu is destroyed.
        if (m_tesu.state() != QProcess::NotRunning) {
            m_tesu.kill();
            m_tesu.waitForFinished(5000);
        }
    }

    void Send(const char* lines) {
        m_tesu.write(lines);
        ASSERT_TRUE(m_tesu.waitForBytesWritten(5000));
    }

    // Reads answers until a line starting with `start` has come, or the time is up; the lines
    // read so far.
    QStringList ReadUntil(const QString& start, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            // Whole lines already buffered are used up before waiting, because waitForReadyRead()
            // reports new data, not what is there already. m_lines keeps growing over the calls of
            // one test.
            while (m_tesu.canReadLine()) {
                m_lines << QString::fromUtf8(m_tesu.readLine()).chopped(1);
                if (m_lines.back().startsWith(start)) {
                    return m_lines;
                }
            }
            m_tesu.waitForReadyRead(
                static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        }
        return m_lines;
    }

    QProcess m_tesu;
    QStringList m_lines;
};

TEST_F(EngineProgram, AnswersAScriptAndEndsWithStatus0AtTheEndOfInput) {
    Send("uci\n"
         "isready\n"
         "perft 4\n"
         "position startpos moves b2b3\n"
         "d\n"
         "bogus\n"
         "setoption name Level value 2\n"
         "go depth 3\n");
    // The script has no quit command: the end of input is what ends the program.
    m_tesu.closeWriteChannel();
    ASSERT_TRUE(m_tesu.waitForFinished(20000)) << "still running after the end of its input";
    EXPECT_EQ(m_tesu.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_tesu.exitCode(), 0);
    EXPECT_EQ(m_tesu.readAllStandardError().toStdString(), "");
    const QStringList lines = QString::fromUtf8(m_tesu.readAllStandardOutput()).split('\n');
    // The checks below index up to lines[8] and count back from the end. Output ending in a
    // newline gives split() an empty last item, so bestmove is last but one.
    ASSERT_GE(lines.size(), 10) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("id name TESU 1."))) << lines[0].toStdString();
    const QStringList expected = {
        QStringLiteral("uciok"),
        QStringLiteral("readyok"),
        QStringLiteral("Nodes searched: 11443"),
        QStringLiteral("info string fen dsrxh/1t1t1/1T3/3T1/HXRSD 2 - - 2"),
        QStringLiteral("info string error: unknown command 'bogus'"),
    };
    // Items 3 to 7 have to be these five in a row. The first search line follows as item 8, so
    // setoption prints nothing.
    EXPECT_EQ(lines.mid(3, 5), expected);
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("info depth 1 score ")))
        << lines[8].toStdString();
    // The search ran to its depth: the end of input waited for it.
    EXPECT_TRUE(lines.filter(QStringLiteral("info depth 3 score ")).size() == 1)
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("bestmove ")));
    EXPECT_EQ(lines.back(), QString());
}

TEST_F(EngineProgram, StopEndsALongSearchAtOnceAndQuitEndsTheProgram) {
    // Ten minutes of search, so a bestmove soon after stop is not due to the time running out.
    Send("position startpos\ngo movetime 600000\n");
    ASSERT_TRUE(ReadUntil(QStringLiteral("info depth 2 "), 10000).back().startsWith("info depth"))
        << "no search was seen";
    // Started before stop is sent. The read below may take 5 seconds, so that a slow answer is
    // told apart from none.
    QDeadlineTimer answered(1000);
    Send("stop\n");
    const QStringList lines = ReadUntil(QStringLiteral("bestmove "), 5000);
    EXPECT_FALSE(answered.hasExpired()) << "stop took over a second";
    ASSERT_TRUE(lines.back().startsWith(QStringLiteral("bestmove "))) << lines.back().toStdString();
    Send("isready\nquit\n");
    ASSERT_TRUE(m_tesu.waitForFinished(5000)) << "still running after quit";
    EXPECT_EQ(m_tesu.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_tesu.exitCode(), 0);
    // Nothing but readyok may follow the bestmove already read: a second answer to the stopped
    // search would show here.
    EXPECT_EQ(QString::fromUtf8(m_tesu.readAllStandardOutput()), QStringLiteral("readyok\n"));
}

} // namespace
} // namespace tesu
