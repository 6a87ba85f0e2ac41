// Every way the program ends normally keeps the window as it was left: Game End from the menu
// and from the context menu, the window manager's close and Alt+F4, and the signals of a
// log-out or a closed terminal. A profile lock that another program holds costs the window
// nothing: at the close it goes at once and the process ends within the one deadline, and at
// the start the window comes as fast as without the lock.

#include "platform/profile/profile.h"
#include "support/screen_waits.h"
#include "window_manager.h"
#include "x11_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace tesu::test {
namespace {

QString ProfileFile(const X11Session& x) {
    return x.ConfigHome() +
           QStringLiteral(
               "/アプリケーション ウィザードで生成されたローカル アプリケーション/TESU.conf");
}

// The profile's lock, held as another TESU holds it while it writes.
class HeldLock {
public:
    explicit HeldLock(const QString& profile)
        : m_fd(::open(QFile::encodeName(profile + ".lock").constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0) << "the lock could not be taken";
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    void Release() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

bool SendSignal(X11Session& x, int signal) {
    return ::kill(static_cast<pid_t>(x.Program().processId()), signal) == 0;
}

struct Ending {
    const char* name;
    std::function<bool(X11Session&)> end;
};

const Ending kEndings[] = {
    {"Game End from the menu",
     [](X11Session& x) {
         return x.Key("alt+f") && x.XDoTool({"key", "x"});
     }},
    {"Game End from the context menu",
     [](X11Session& x) {
         return x.ClickView({500, 480}, 3) && x.XDoTool({"key", "x"});
     }},
    {"the window manager's close", [](X11Session& x) { return x.CloseWindowLikeAWindowManager(); }},
    {"Alt+F4 to the window manager",
     [](X11Session& x) {
         return x.XDoTool({"key", "alt+F4"});
     }},
    {"SIGTERM", [](X11Session& x) { return SendSignal(x, SIGTERM); }},
    {"SIGHUP", [](X11Session& x) { return SendSignal(x, SIGHUP); }},
    {"SIGINT", [](X11Session& x) { return SendSignal(x, SIGINT); }},
};

// A size and a place of the user's own, and the standard bar hidden from the bar menu.
bool LeaveTheWindowArranged(X11Session& x) {
    const QString window = x.WindowId();
    if (!x.XDoTool({"windowsize", "--sync", window, "1150", "700"}) ||
        !x.XDoTool({"windowmove", "--sync", window, "37", "29"}) || !x.WaitForStillScreen())
        return false;
    const QRect client = FrameOf(x.DisplayName(), window).client;
    const QImage before = x.Screenshot();
    const QPoint barArea = client.topLeft() + QPoint(client.width() - 40, 8);
    if (!x.XDoTool({"mousemove", QString::number(barArea.x()), QString::number(barArea.y())}) ||
        !x.XDoTool({"click", "3"}) ||
        !x.WaitForScreen([&](const QImage& now) { return now != before; }, "the bar menu"))
        return false;
    const QImage menu = x.Screenshot();
    // The standard bar, checked, then away from it so that no button is under the pointer.
    return x.XDoTool({"key", "Down", "Return"}) &&
           x.WaitForScreen([&](const QImage& now) { return now != menu; }, "the bar hidden") &&
           x.XDoTool({"mousemove", "1270", "790"}) && x.WaitForStillScreen();
}

TEST(EndingWindowTest, EveryWayOutKeepsTheSizeThePlaceAndTheBars) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        X11Session x;
        ASSERT_TRUE(x.Running()) << "Xvfb did not start";
        ASSERT_TRUE(x.StartWindowManager());
        ASSERT_TRUE(x.StartProgram());
        ASSERT_TRUE(LeaveTheWindowArranged(x));
        const QRect left = FrameOf(x.DisplayName(), x.WindowId()).client;
        const QImage shown = x.Screenshot().copy(left);

        ASSERT_TRUE(ending.end(x));
        EXPECT_EQ(x.WaitForExit(), 0) << x.ProgramErrors().toStdString();
        EXPECT_FALSE(x.ProgramErrors().contains("tesu:")) << x.ProgramErrors().toStdString();

        ASSERT_TRUE(x.StartProgram());
        ASSERT_TRUE(x.XDoTool({"mousemove", "1270", "790"}) && x.WaitForStillScreen());
        const QRect again = FrameOf(x.DisplayName(), x.WindowId()).client;
        EXPECT_EQ(again, left);
        EXPECT_EQ(x.Screenshot().copy(again), shown) << "the bars as they were left";
        ASSERT_TRUE(x.CloseWindowLikeAWindowManager());
        EXPECT_EQ(x.WaitForExit(), 0);
    }
}

TEST(EndingWindowTest, ALockHeldAtTheCloseHidesTheWindowAtOnceAndEndsWithinOneDeadline) {
    X11Session x;
    ASSERT_TRUE(x.Running()) << "Xvfb did not start";
    ASSERT_TRUE(x.StartWindowManager());
    ASSERT_TRUE(x.StartProgram());
    const HeldLock held(ProfileFile(x));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(x.CloseWindowLikeAWindowManager());
    EXPECT_TRUE(WaitUntil(2000, [&] { return x.Windows(kTesuTitle).isEmpty(); }))
        << "the window still shows after " << clock.elapsed() << " ms";
    const qint64 gone = clock.elapsed();
    const int code = x.WaitForExit(static_cast<int>(kEndLockWait.count()) + 5000);
    const qint64 ended = clock.elapsed();
    EXPECT_EQ(code, 0);
    EXPECT_LT(gone, 2000);
    EXPECT_GE(ended, kEndLockWait.count()) << "it waited for the lock";
    EXPECT_LT(ended, kEndLockWait.count() + 3000) << "one deadline for everything";
    const QString errors = QString::fromUtf8(x.ProgramErrors());
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("could not be locked within (\\d+) ms")).match(errors);
    ASSERT_TRUE(said.hasMatch()) << errors.toStdString();
    const qint64 waited = said.captured(1).toLongLong();
    EXPECT_GE(waited, kEndLockWait.count());
    EXPECT_LE(waited, ended) << "the wait it names is the real one";
    EXPECT_EQ(errors.count(QStringLiteral("tesu:")), 1) << errors.toStdString();
}

TEST(EndingWindowTest, ALockHeldAtTheStartDelaysNoWindowAndTheChangeFollowsOnceItIsFree) {
    X11Session x;
    ASSERT_TRUE(x.Running()) << "Xvfb did not start";
    // The quicker of two starts without the lock: the first also fills caches.
    QElapsedTimer clock;
    qint64 free = 0;
    for (int start = 0; start < 2; ++start) {
        clock.restart();
        ASSERT_TRUE(x.StartProgram());
        free = start == 0 ? clock.elapsed() : std::min(free, clock.elapsed());
        ASSERT_TRUE(x.CloseWindowLikeAWindowManager());
        ASSERT_EQ(x.WaitForExit(), 0);
    }

    HeldLock held(ProfileFile(x));
    clock.restart();
    ASSERT_TRUE(x.StartProgram());
    const qint64 locked = clock.elapsed();
    EXPECT_LT(locked, free + 500) << "without the lock the window came in " << free << " ms";
    x.Key("alt+v");
    x.Key("a");
    x.Key("2"); // Windows 2000, 205
    const auto storedLook = [&] {
        return QSettings(ProfileFile(x), QSettings::IniFormat)
            .value("Workspace/ApplicationLook")
            .toInt();
    };
    // Longer than any wait for the lock during the session could be.
    QThread::msleep(1500);
    EXPECT_EQ(storedLook(), 210) << "nothing written while the lock is held";
    held.Release();
    EXPECT_TRUE(WaitUntil(5000, [&] { return storedLook() == 205; }))
        << "the look was not written once the lock was free";
    EXPECT_EQ(x.Program().state(), QProcess::Running);
    ASSERT_TRUE(x.CloseWindowLikeAWindowManager());
    EXPECT_EQ(x.WaitForExit(), 0);
}

} // namespace
} // namespace tesu::test
