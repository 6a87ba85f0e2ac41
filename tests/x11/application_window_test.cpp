// The finished program in a real X window: keyboard and menu commands, the remembered look,
// a closed window's layout, the lock indicator, and the starts that must fail cleanly.

#include "support/screen_waits.h"
#include "support/view_places.h"
#include "x11_session.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

QPoint CellCentre(int file, int rank) {
    return Centre(CellOrigin(file, rank));
}

// The profile file the program wrote under the configuration folder, if any.
QString ProfileFile(const QString& configHome) {
    QDirIterator it(configHome, {"TESU.conf"}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

QVariant Stored(const QString& configHome, const QString& key) {
    const QString file = ProfileFile(configHome);
    if (file.isEmpty())
        return {};
    return QSettings(file, QSettings::IniFormat).value(key);
}

class ApplicationWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_x.Running()) << "Xvfb did not start"; }

    // The bars above the view: the strip of the frame just above its top-left.
    QImage BarsAboveView() {
        const QPoint view = m_x.FindViewOrigin();
        return m_x.Screenshot().copy(view.x(), view.y() - 40, 600, 40);
    }
    QRgb ViewPixel(QPoint p) {
        return m_x.Screenshot().pixel(m_x.FindViewOrigin() + p) | 0xFF000000u;
    }
    // Moves player 1's Triangle from (1, 3) to (1, 2) and checks that the board changed.
    void MakeAMove() {
        const QImage before = m_x.Screenshot();
        m_x.ClickView(CellCentre(1, 3));
        m_x.ClickView(CellCentre(1, 2));
        ASSERT_NE(m_x.Screenshot(), before);
    }

    X11Session m_x;
};

TEST_F(ApplicationWindowTest, CtrlNAndTheMenusNewGameStartAgainDuringAGame) {
    ASSERT_TRUE(m_x.StartProgram());
    const QImage initial = m_x.Screenshot();

    MakeAMove();
    m_x.Key("ctrl+n");
    EXPECT_EQ(m_x.Screenshot(), initial);

    MakeAMove();
    m_x.Key("alt+f");
    m_x.Key("n");
    EXPECT_EQ(m_x.Screenshot(), initial);

    // A selection frame proves the new game takes clicks again.
    m_x.ClickView(CellCentre(1, 3));
    EXPECT_EQ(ViewPixel(CellOrigin(1, 3) - QPoint(2, 2)), kSelection);
}

TEST_F(ApplicationWindowTest, ALookChosenFromTheViewMenuIsStillChosenAtTheNextStart) {
    ASSERT_TRUE(m_x.StartProgram());
    EXPECT_EQ(Stored(m_x.ConfigHome(), "Workspace/ApplicationLook").toInt(), 210);
    const QImage vs2008 = BarsAboveView();
    m_x.Key("alt+v");
    m_x.Key("a");
    m_x.Key("2"); // Windows 2000
    m_x.ViewMayHaveMoved();
    EXPECT_EQ(Stored(m_x.ConfigHome(), "Workspace/ApplicationLook").toInt(), 205);
    const QImage windows2000 = BarsAboveView();
    EXPECT_NE(windows2000, vs2008); // the frame's look changed
    ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
    EXPECT_EQ(m_x.WaitForExit(), 0);

    ASSERT_TRUE(m_x.StartProgram());
    EXPECT_EQ(Stored(m_x.ConfigHome(), "Workspace/ApplicationLook").toInt(), 205);
    EXPECT_EQ(BarsAboveView(), windows2000);
}

TEST_F(ApplicationWindowTest, AClosedWindowStoresItsLayout) {
    ASSERT_TRUE(m_x.StartProgram());
    ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
    EXPECT_EQ(m_x.WaitForExit(), 0);
    EXPECT_TRUE(Stored(m_x.ConfigHome(), "Workspace/WindowPlacement").isValid());
    EXPECT_TRUE(Stored(m_x.ConfigHome(), "Workspace/BarState").isValid());
}

TEST_F(ApplicationWindowTest, CapsLockLightsItsIndicator) {
    ASSERT_TRUE(m_x.StartProgram());
    const QImage off = m_x.Screenshot();
    m_x.Key("Caps_Lock");
    const QImage on = m_x.Screenshot();
    // Only the status bar's indicator pane changes, below the view.
    const QPoint view = m_x.FindViewOrigin();
    const QRect changed = ChangedArea(off, on);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_GT(changed.top(), view.y() + 496);
    EXPECT_GT(changed.left(), view.x() + 500);
    m_x.Key("Caps_Lock");
    EXPECT_EQ(m_x.Screenshot(), off);
}

// "-reverse" is Qt's option for a mirrored layout; after "--" it is the name of a file.
TEST_F(ApplicationWindowTest, QtTakesItsOwnOptionsButNeverAFileName) {
    QTemporaryDir folder;
    QFile file(folder.filePath("-reverse"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_x.SetWorkingDirectory(folder.path());
    QImage plain;
    for (const QStringList& arguments : {QStringList{}, {"--", "-reverse"}, {"-reverse"}}) {
        ASSERT_TRUE(m_x.StartProgram(arguments)) << arguments.join(' ').toStdString();
        const QImage bars = BarsAboveView();
        if (arguments.isEmpty())
            plain = bars;
        else if (arguments.size() == 2)
            EXPECT_EQ(bars, plain) << "the file name mirrored the window";
        else
            EXPECT_NE(bars, plain) << "Qt's own option did not reach Qt";
        ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
        EXPECT_EQ(m_x.WaitForExit(), 0);
    }
}

// Started from the desktop there is no terminal, so the reason is shown in a box too.
TEST_F(ApplicationWindowTest, AFileArgumentThatCannotBeReadIsShownInABoxThenEndsWithOne) {
    ASSERT_TRUE(m_x.LaunchProgram({"/nonexistent/game.tesu"}));
    QStringList windows;
    ASSERT_TRUE(m_x.WaitForWindows(1, &windows)) << "no box appeared";
    const QString box = windows.front();
    EXPECT_EQ(m_x.FindViewOrigin(), QPoint(-1, -1)) << "the game window is shown";
    EXPECT_EQ(m_x.WaitForExit(300), -1) << "the program ended before the box was answered";

    ASSERT_TRUE(m_x.XDoTool({"windowfocus", "--sync", box}));
    ASSERT_TRUE(m_x.XDoTool({"key", "Return"}));
    EXPECT_EQ(m_x.WaitForExit(), 1);
    const QByteArray errors = m_x.ProgramErrors();
    EXPECT_TRUE(errors.contains("/nonexistent/game.tesu")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("ファイルが見つかりません")) << errors.toStdString();
}

TEST(NoDisplay, StartEndsWithStatusOneAndSaysWhy) {
    QProcess tesu;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":987");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    tesu.setProcessEnvironment(env);
    tesu.start(TESU_BINARY, {});
    ASSERT_TRUE(tesu.waitForFinished(15000));
    EXPECT_EQ(tesu.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tesu.exitCode(), 1);
    EXPECT_TRUE(tesu.readAllStandardError().contains(":987"));
}

} // namespace
} // namespace tesu::test
