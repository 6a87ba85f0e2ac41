// What stands at the profile's place, and at its lock's, never blocks the program: not at its
// start, when the frame first writes the look, nor later when a look switch writes it.

#include "app_fixture.h"
#include "platform/profile/profile.h"
#include "shell/main_frame.h"
#include "support/deadline.h"

#include <QFile>
#include <sys/stat.h>

namespace tesu::test {
namespace {

const QString kView = QStringLiteral("View(&V)");
const QString kLooks = QStringLiteral("アプリケーションの外観(&A)");

class RunningProfileTest : public AppTest {
protected:
    QString ProfileFile() const { return ReadProfile()->FileName(); }
};

TEST_F(RunningProfileTest, AFolderWhereTheLockGoesDoesNotBlockTheStart) {
    ASSERT_TRUE(QDir().mkpath(ProfileFile() + ".lock"));
    ::testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(30), "the start");
        Start();
        ChooseMenuItem({kView, kLooks}, QStringLiteral("Office 2003(&3)"));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_app->m_appLook, 208u);
    EXPECT_EQ(QString::fromStdString(err).count("tesu:"), 1) << err;
    EXPECT_NE(err.find((ProfileFile() + ".lock").toStdString()), std::string::npos) << err;
}

TEST_F(RunningProfileTest, AFifoSwappedInForTheProfileDoesNotBlockALookSwitch) {
    Start();
    const QByteArray path = QFile::encodeName(ProfileFile());
    ASSERT_EQ(::unlink(path.constData()), 0);
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    ::testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(30), "the look switch");
        ChooseMenuItem({kView, kLooks}, QStringLiteral("Windows XP(&W)"));
        ChooseMenuItem({kView, kLooks}, QStringLiteral("Office XP(&X)"));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_app->m_appLook, 206u);
    EXPECT_EQ(QString::fromStdString(err).count("tesu:"), 1) << err;
    EXPECT_NE(err.find(ProfileFile().toStdString() + "\" is not a regular file"), std::string::npos)
        << err;
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The frame's close writes to the FIFO's place too.
    {
        const test::Deadline deadline(std::chrono::seconds(30), "the close");
        Stop(true);
    }
    ::unlink(path.constData());
}

} // namespace
} // namespace tesu::test
