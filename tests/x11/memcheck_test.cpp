// The real program under valgrind's memcheck, played through a whole game with real X input:
// it must end with no invalid access and no definite leak.

#include "rules/turn.h"
#include "support/sample_game.h"
#include "support/view_places.h"
#include "x11_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

// Everything under memcheck runs some fifty times slower than usual.
constexpr int kStartMs = 180'000;
constexpr int kStepMs = 60'000;

class MemcheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PCRE2's compiled regular expressions, which Qt uses, branch on stack bytes they never
        // set, in generated code that memcheck cannot follow; interpreted they act the same.
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
        ASSERT_TRUE(m_logDir.isValid());
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        m_x.SetStepDeadline(kStepMs);
        ResetPosition(m_position);
    }
    void TearDown() override { qunsetenv("QT_ENABLE_REGEXP_JIT"); }

    QString LogPath() const { return m_logDir.filePath("memcheck.log"); }

    QStringList Memcheck() const {
        return {TESU_VALGRIND, "--tool=memcheck", "--leak-check=full",
                "--errors-for-leak-kinds=definite", "--error-exitcode=99",
                "--suppressions=" TESU_MEMCHECK_SUPPRESSIONS,
                // libdbus forks to look for a session bus; the child's heap is not ours.
                "--child-silent-after-fork=yes", "--num-callers=40", "--log-file=" + LogPath()};
    }

    bool WaitForView(const std::function<bool(const QImage&, QPoint)>& shows, const QString& what) {
        return m_x.WaitForScreen(
            [&](const QImage& shot) { return shows(shot, m_x.FindViewOrigin()); }, what);
    }
    static bool Shows(const QImage& shot, QPoint at, PieceCode code) {
        const QImage image = code != 0 ? PieceImage(code) : QImage();
        for (int y = 0; y < 80; y += 4)
            for (int x = 0; x < 80; x += 4) {
                const QRgb want = code != 0 ? image.pixel(x, y) | 0xFF000000u : kPanel;
                if ((shot.pixel(at + QPoint(x, y)) | 0xFF000000u) != want)
                    return false;
            }
        return true;
    }
    static bool Framed(const QImage& shot, QPoint at) {
        return (shot.pixel(at - QPoint(2, 2)) | 0xFF000000u) == kSelection;
    }

    // Selects the piece, waits for its frame, then clicks the destination and waits until the
    // position after the move is on the screen.
    void PlayOnScreen(QPoint from, QPoint to, int toFile, int toRank) {
        ASSERT_TRUE(m_x.ClickView(from + QPoint(40, 40)));
        ASSERT_TRUE(
            WaitForView([&](const QImage& shot, QPoint o) { return Framed(shot, o + from); },
                        QStringLiteral("a selection frame at %1,%2").arg(from.x()).arg(from.y())));
        ASSERT_TRUE(m_x.ClickView(to + QPoint(40, 40)));
        const PieceCode arrived = m_position.m_board[CellIndex(toFile, toRank)];
        ASSERT_TRUE(WaitForView(
            [&](const QImage& shot, QPoint o) {
                return Shows(shot, o + to, arrived) && Shows(shot, o + from, 0);
            },
            QStringLiteral("the move to %1,%2").arg(toFile).arg(toRank)));
    }

    QTemporaryDir m_logDir;
    X11Session m_x;
    Position m_position;
    TurnState m_state;
};

TEST_F(MemcheckTest, AWholeGameEndsWithNoInvalidAccessAndNoLeak) {
    ASSERT_TRUE(QFile::exists(TESU_VALGRIND))
        << "valgrind is missing; scripts/setup.sh installs it";
    ASSERT_TRUE(m_x.StartProgram({}, Memcheck(), kStartMs)) << "no TESU window appeared";
    ASSERT_TRUE(WaitForView(
        [&](const QImage& shot, QPoint o) {
            return Shows(shot, o + CellOrigin(4, 4), 71) && Shows(shot, o + CellOrigin(0, 0), 72);
        },
        "the initial position"));

    GameResult result = GameResult::NoResult;
    for (const Play& play : kSampleGame) {
        ASSERT_EQ(result, GameResult::NoResult);
        const ShownPlay shown = MakePlay(m_position, m_state, play);
        result = shown.result;
        PlayOnScreen(shown.from, shown.to, shown.toFile, shown.toRank);
        if (HasFatalFailure())
            return;
    }
    ASSERT_EQ(result, GameResult::Player1Wins);

    // "Player 1 Win!!" in a box of its own, closed with its default button.
    QStringList windows;
    ASSERT_TRUE(m_x.WaitForWindows(2, &windows)) << "no result message";
    windows.removeAll(m_x.WindowId());
    ASSERT_EQ(windows.size(), 1);
    // With no window manager the box has the keyboard only once it is given the focus.
    m_x.XDoTool({"windowfocus", "--sync", windows.front()});
    m_x.XDoTool({"key", "Return"});
    ASSERT_TRUE(m_x.WaitForWindows(1)) << "the message stayed";

    // Game End from the view's context menu, by the item's mnemonic.
    const QImage before = m_x.Screenshot();
    const QPoint menuAt(500, 480);
    ASSERT_TRUE(m_x.ClickView(menuAt, 3));
    ASSERT_TRUE(WaitForView(
        [&](const QImage& shot, QPoint o) {
            const QRect around(o + menuAt, QSize(60, 20));
            return shot.copy(around) != before.copy(around);
        },
        "the context menu"));
    m_x.XDoTool({"key", "x"});

    const int exitCode = m_x.WaitForExit(kStepMs * 2);
    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "memcheck wrote no log";
    const QString report = QString::fromUtf8(log.readAll());
    EXPECT_EQ(exitCode, 0) << "99 is memcheck's own status for errors:\n" << report.toStdString();
    EXPECT_TRUE(report.contains("ERROR SUMMARY: 0 errors")) << report.toStdString();
    EXPECT_FALSE(report.contains("definitely lost in loss record")) << report.toStdString();
}

} // namespace
} // namespace tesu::test
