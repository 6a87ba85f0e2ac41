/*
 * Checks that IsReadableFile accepts a regular file that the user can open, directly or through a
 * symbolic link, and turns down FIFOs, directories, devices, missing files, an empty name and
 * files without read permission.
 */
#include "shell/files/document_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {
namespace {

TEST(ReadableFile, IsARegularFileThisUserCanOpen) {
    QTemporaryDir dir;
    const QString file = dir.filePath("game.tesu");
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, leaving it empty: an empty file counts as readable.
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.tesu")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("fifo"), dir.filePath("fifo-link")));

    // Opening a FIFO that no one writes to would block: the alarm ends the test instead.
    ::alarm(20);
    EXPECT_TRUE(IsReadableFile(file));
    EXPECT_TRUE(IsReadableFile(dir.filePath("link.tesu")));
    EXPECT_FALSE(IsReadableFile(dir.filePath("fifo")));
    // A link is judged by its target, so this one fails where link.tesu passes.
    EXPECT_FALSE(IsReadableFile(dir.filePath("fifo-link")));
    EXPECT_FALSE(IsReadableFile(dir.filePath("missing.tesu")));
    EXPECT_FALSE(IsReadableFile(dir.path()));
    EXPECT_FALSE(IsReadableFile("/dev/null"));
    EXPECT_FALSE(IsReadableFile(""));
    ::alarm(0);
}

TEST(ReadableFile, IsNotAFileWithoutReadPermission) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which opens a file of mode 000 all the same";
    QTemporaryDir dir;
    const QString file = dir.filePath("locked.tesu");
    QFile(file).open(QIODevice::WriteOnly);
    // Mode 0 takes the permission from the owner as well, so the file exists and is regular but
    // cannot be opened.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    EXPECT_FALSE(IsReadableFile(file));
}

} // namespace
} // namespace tesu
