// Files from outside read through one checked descriptor, never more than a bound, never
// blocking; and files written whole.

#include "platform/files/file_names.h"
#include "platform/files/file_replace.h"
#include "platform/files/regular_file.h"
#include "support/deadline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {
namespace {

// Gives each test a scratch folder that goes away with the fixture. The helpers are public and
// const because the makers in ReadCase call them through a const reference from outside the class.
class RegularFileTest : public testing::Test {
public:
    QString Path(const char* name) const { return m_scratch.filePath(QString::fromUtf8(name)); }
    QByteArray Bytes(const char* name) const { return QFile::encodeName(Path(name)); }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray Read(const char* name) const {
        QFile file(Path(name));
        // The marker keeps a file that can't be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir m_scratch;
};

// What stands at the path, and what reading it at most 16 bytes gives.
struct ReadCase {
    // Serves as the file's name in the scratch folder as well as the label of a failure.
    const char* name;
    std::function<void(const RegularFileTest&, const char* name)> make;
    FileProblem problem;
    QByteArray bytes;
};

// The bound is inclusive: 16 bytes are read whole, while 17 give kTooLarge and no bytes at all,
// not the first 16.
TEST_F(RegularFileTest, ReadsOnlyARegularFileWithinTheBoundAndNeverBlocks) {
    const ReadCase cases[] = {
        {"file", [](const RegularFileTest& t, const char* n) { t.Write(n, "sixteen bytes!!!"); },
         FileProblem::kNone, "sixteen bytes!!!"},
        {"empty", [](const RegularFileTest& t, const char* n) { t.Write(n, ""); },
         FileProblem::kNone, ""},
        {"one byte over",
         [](const RegularFileTest& t, const char* n) { t.Write(n, QByteArray(17, 'x')); },
         FileProblem::kTooLarge, ""},
        // Nothing of it is read: it would take minutes and gigabytes.
        {"sparse 5 GiB",
         [](const RegularFileTest& t, const char* n) {
             t.Write(n, "");
             // Extends the empty file to 5 GiB as a hole, so the case needs hardly any disk space.
             ASSERT_EQ(::truncate(t.Bytes(n).constData(), std::int64_t{5} << 30), 0);
         },
         FileProblem::kTooLarge, ""},
        {"FIFO",
         [](const RegularFileTest& t, const char* n) {
             // Opening a FIFO for reading normally waits for a writer, and there is none here.
             ASSERT_EQ(::mkfifo(t.Bytes(n).constData(), 0600), 0);
         },
         FileProblem::kNotRegular, ""},
        {"link to a device",
         [](const RegularFileTest& t, const char* n) {
             // The link itself is harmless to follow; what counts is its target, a device whose
             // data never ends.
             ASSERT_EQ(::symlink("/dev/zero", t.Bytes(n).constData()), 0);
         },
         FileProblem::kNotRegular, ""},
        {"folder",
         [](const RegularFileTest& t, const char* n) {
             ASSERT_EQ(::mkdir(t.Bytes(n).constData(), 0700), 0);
         },
         FileProblem::kNotRegular, ""},
        {"missing", [](const RegularFileTest&, const char*) {}, FileProblem::kMissing, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(*this, c.name);
        const test::Deadline deadline(std::chrono::seconds(20), c.name);
        const FileContents contents = ReadRegularFile(Path(c.name), 16);
        EXPECT_EQ(contents.problem, c.problem);
        EXPECT_EQ(contents.bytes, c.bytes);
    }
}

// The bound holds at the open and again while reading. The file starts with 10 bytes; "+4" makes
// 14, within 15. The second round opens those 14 without a problem, then "+more" makes 19 and the
// read reports kTooLarge. The rounds build on each other, so their order matters.
TEST_F(RegularFileTest, AFileThatGrowsPastTheBoundAfterItsCheckIsTooLarge) {
    Write("growing", "0123456789");
    for (const auto& [grown, problem] : {std::pair{QByteArray("+4"), FileProblem::kNone},
                                         {QByteArray("+more"), FileProblem::kTooLarge}}) {
        // The file is opened and checked before it grows, and ReadAll goes on with this same
        // CheckedFile instead of opening the path again.
        const CheckedFile file = OpenRegularFile(Path("growing"), 15);
        ASSERT_EQ(file.problem, FileProblem::kNone);
        QFile more(Path("growing"));
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write(grown);
        more.close();
        const FileContents contents = ReadAll(file, 15);
        EXPECT_EQ(contents.problem, problem) << grown.toStdString();
        if (problem == FileProblem::kNone) {
            EXPECT_EQ(contents.bytes, QByteArray("0123456789+4"));
        }
    }
}

// The file was set to 0640 and 0600 is passed in, so the final 0640 shows that an existing file's
// mode wins over the argument.
TEST_F(RegularFileTest, AReplacedFileHoldsTheNewBytesAndKeepsItsMode) {
    Write("old", "old contents");
    ASSERT_EQ(::chmod(Bytes("old").constData(), 0640), 0);
    const ReplaceResult result = ReplaceFile(Path("old"), "new", 0600);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(Read("old"), "new");
    struct stat info {};
    ASSERT_EQ(::stat(Bytes("old").constData(), &info), 0);
    // Masks off the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(result.identity, IdentityOf(Path("old")));
    // Hidden files are counted too, so a temporary file with a leading dot would also show up.
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no file left beside it";

    // A name ending in the lone byte 0xE9, which is no UTF-8. The file doesn't exist yet, so this
    // also covers creating one, with empty contents.
    const QString fresh = DecodeFileName(Bytes("caf") + "\xe9");
    ASSERT_TRUE(ReplaceFile(fresh, "", 0600).written);
    EXPECT_EQ(::access((Bytes("caf") + "\xe9").constData(), F_OK), 0) << "named by its bytes";
}

TEST_F(RegularFileTest, ALinkKeepsPointingAtItsFileWhichIsRewritten) {
    Write("target", "old contents");
    ASSERT_EQ(::symlink(Bytes("target").constData(), Bytes("link").constData()), 0);
    const ReplaceResult result = ReplaceFile(Path("link"), "new", 0600);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(Read("target"), "new");
    struct stat info {};
    // lstat looks at the link itself. Putting the new file in the link's own place would leave a
    // regular file here and the old bytes in the target.
    ASSERT_EQ(::lstat(Bytes("link").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(result.identity, IdentityOf(Path("target")));
}

// Covers each kind directly or through a link. Opening a FIFO for writing can wait for a reader,
// and /dev/null would accept the bytes and lose them, so both must be refused before anything is
// written.
TEST_F(RegularFileTest, WhatIsNoRegularFileIsLeftAsItIsWithoutBlocking) {
    ASSERT_EQ(::mkfifo(Bytes("fifo").constData(), 0600), 0);
    ASSERT_EQ(::symlink(Bytes("fifo").constData(), Bytes("fifo-link").constData()), 0);
    ASSERT_EQ(::symlink("/dev/null", Bytes("device-link").constData()), 0);
    ASSERT_EQ(::mkdir(Bytes("folder").constData(), 0700), 0);
    ASSERT_EQ(::symlink(Bytes("folder").constData(), Bytes("folder-link").constData()), 0);
    const test::Deadline deadline(std::chrono::seconds(20), "writing");
    for (const char* name : {"fifo", "fifo-link", "device-link", "folder", "folder-link"}) {
        const ReplaceResult result = ReplaceFile(Path(name), "bytes", 0600);
        EXPECT_FALSE(result.written) << name;
        // Tells a refusal because of the file's kind from a write that failed for another reason.
        EXPECT_TRUE(result.notRegular) << name;
    }
    struct stat info {};
    // The FIFO must still be a FIFO, not a regular file put in its place.
    ASSERT_EQ(::lstat(Bytes("fifo").constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
} // namespace tesu
