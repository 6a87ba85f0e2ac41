// A user without a home folder: neither HOME nor an entry in the user database.

#include "support/child_process.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace tesu {
namespace {

TEST(ProfileWithoutHome, KeepsTheSettingsInMemoryAndSaysSoOnce) {
    // The probe calls setuid to become another user, which the system allows to root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming a user the user database does not know needs root";
    uid_t unknown = 61000;
    // Climbs from 61000 to the first id without an entry, as any id that has one could bring a
    // home folder with it.
    while (::getpwuid(unknown) != nullptr)
        ++unknown;
    const struct {
        QStringList home;
        QString why;
    } cases[] = {
        {{}, QStringLiteral("(HOME is unset and the user database has none)")},
        {{QStringLiteral("relative/home")},
         QStringLiteral("(HOME \"relative/home\" is not an absolute path and the user database "
                        "has none)")},
    };
    for (const auto& c : cases) {
        const test::ProcessResult result = test::RunProcess(
            TESU_PROFILE_HOME_PROBE, QStringList{QString::number(unknown)} + c.home,
            QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // The 0 says the write did not reach a file. The 215 is the value just written, read back
        // from memory; the default would have been 210.
        EXPECT_EQ(result.out, QStringLiteral("0 215\n"));
        // The message must come once, although the probe both writes and reads.
        EXPECT_EQ(result.err.count(QStringLiteral("tesu:")), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("no home folder is known ") + c.why))
            << result.err.toStdString();
    }
}

} // namespace
} // namespace tesu
