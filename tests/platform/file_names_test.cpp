// File names that are not UTF-8, and paths longer than PATH_MAX.

#include "platform/files/file_names.h"
#include "platform/files/regular_file.h"
#include "support/deadline.h"
#include "support/deep_folder.h"

#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {
namespace {

struct NameBytes {
    const char* name;
    QByteArray bytes;
};

TEST(FileNameTest, AnyBytesComeBackWholeAndValidUtf8ReadsAsText) {
    // Each name is given to SCOPED_TRACE, so a failed expectation says which bytes it was looking
    // at.
    const NameBytes cases[] = {
        {"plain", "game.tesu"},
        {"Japanese", "対局.tesu"},
        {"a byte that is no UTF-8", "game\xff"},
        {"Latin-1", "caf\xe9"},
        {"a sequence cut short", "\xe3\x81"},
        {"an overlong slash", "\xc0\xaf"},
        {"an encoded surrogate", "\xed\xa0\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80"},
        {"a four-byte character", "\xf0\x9f\x8e\xb2"},
    };
    for (const NameBytes& c : cases) {
        SCOPED_TRACE(c.name);
        const QString decoded = DecodeFileName(c.bytes);
        EXPECT_EQ(EncodeFileName(decoded), c.bytes);
        // Qt decodes bytes that are no UTF-8 to a replacement character, so they differ after the
        // round trip, and this comparison tells valid input from the rest. For "game\xff" the else
        // branch looks for U+DCFF, which is 0xDC00 plus the last byte 0xFF.
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes)
            EXPECT_EQ(decoded, QString::fromUtf8(c.bytes));
        else
            EXPECT_TRUE(decoded.contains(QChar(0xDC00 + static_cast<uchar>(c.bytes.back()))) ||
                        decoded.size() < c.bytes.size());
    }
}

using test::DeepFolderTest;
using test::MakeIn;

TEST_F(DeepFolderTest, AFileIsFoundAndOpenedThroughItsBytesWhateverTheirLength) {
    const QByteArray deep = DeepFolder('d');
    // Without a path this long the test would prove nothing beyond what a plain stat or open can
    // do.
    ASSERT_GT(deep.size(), PATH_MAX);
    const QByteArray shallow = m_scratch.path().toUtf8();
    MakeIn(deep, "game\xff", false);
    MakeIn(shallow, "caf\xe9", false);
    MakeIn(deep, "pipe", true);
    // An open of a FIFO for reading can wait for a writer without end, and no writer ever comes
    // here.
    const test::Deadline deadline(std::chrono::seconds(20), "opening the FIFO");
    for (const QByteArray& file : {deep + "/game\xff", shallow + "/caf\xe9", deep + "/pipe"}) {
        // The deep path is longer than PATH_MAX, so the trace shows just its last eight bytes.
        SCOPED_TRACE(file.right(8).toStdString());
        const QString name = DecodeFileName(file);
        const std::optional<struct stat> info = StatPath(name);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(S_ISFIFO(info->st_mode), file.endsWith("pipe"));
        EXPECT_EQ(OpenRegularFile(name, 100).problem,
                  file.endsWith("pipe") ? FileProblem::kNotRegular : FileProblem::kNone);
    }
    // The folder exists and the file does not, so a missing name must come back as such at this
    // length too, not as a path that is too long.
    EXPECT_FALSE(StatPath(DecodeFileName(deep + "/missing")).has_value());
    EXPECT_EQ(OpenRegularFile(DecodeFileName(deep + "/missing"), 100).problem,
              FileProblem::kMissing);
    EXPECT_TRUE(S_ISDIR(StatPath(DecodeFileName(deep))->st_mode));
}

} // namespace
} // namespace tesu
