/*
 * Checks how recently used paths are kept in memory and how they are stored in a profile that
 * several running instances share. The first tests work on a CRecentFileList alone; the fixture
 * tests pass lists through WriteList and ReadList on a CProfile and compare the merged entries or
 * the stored keys. Storing is a merge with what the profile already holds, so the order in which
 * lists are read, added to and written decides the expected results.
 */
#include "platform/files/file_names.h"
#include "platform/profile/profile.h"
#include "platform/profile/recent_files.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tesu {
namespace {

TEST(RecentFileList, PutsTheNewestFirstAndKeepsFour) {
    CRecentFileList list;
    for (const char* path : {"/a", "/b", "/c", "/d", "/e"})
        list.Add(path);
    EXPECT_EQ(list.Entries(), QStringList({"/e", "/d", "/c", "/b"}));
}

// Paths are compared after cleaning: the second "/b" gives /b, /c, /a, then "/x/../c" counts as
// "/c" and moves that entry to the front instead of adding a fourth.
TEST(RecentFileList, AFileAddedAgainMovesToTheFrontOnce) {
    CRecentFileList list;
    for (const char* path : {"/a", "/b", "/c", "/b", "/x/../c"})
        list.Add(path);
    EXPECT_EQ(list.Entries(), QStringList({"/c", "/b", "/a"}));
}

TEST(RecentFileList, KeepsAbsolutePathsAndPassesOverEmptyOnes) {
    CRecentFileList list;
    list.Add("game.tesu");
    list.Add("");
    list.Add("./sub/../other.tesu");
    EXPECT_EQ(list.Entries(), QStringList({QDir::current().filePath("other.tesu"),
                                           QDir::current().filePath("game.tesu")}));
}

// Each test has a profile named after itself, so tests don't see each other's entries. The file is
// removed before the test, which keeps the leftovers of an earlier run out of the results.
class RecentFileProfile : public testing::Test {
protected:
    void SetUp() override {
        m_application = testing::UnitTest::GetInstance()->current_test_info()->name();
        QFile::remove(Open().FileName());
    }
    CProfile Open() const { return CProfile("TESU tests", m_application); }
    // One clean entry, then an empty, a relative and a repeated one.
    static void StoreEntriesToPassOver(CProfile& profile) {
        profile.WriteString("Recent File List", "File1", "/home/u/one");
        profile.WriteString("Recent File List", "File2", "");
        profile.WriteString("Recent File List", "File3", "relative/path");
        profile.WriteString("Recent File List", "File4", "/home/u/./one");
    }

    QString m_application;
};

TEST_F(RecentFileProfile, SurvivesARestartMergedWithWhatTheProfileHolds) {
    {
        // This profile ends with the block, so the list read further down comes from a newly
        // opened one, as after a restart.
        CProfile profile = Open();
        CRecentFileList list;
        for (const char* path : {"/a", "/b", "/c", "/d"})
            list.Add(path);
        list.WriteList(profile);
        // Another TESU on the profile, which read it before the first one wrote.
        CRecentFileList other;
        other.Add("/z");
        other.Add("/d");
        other.Add("/y");
        // What was added since comes first, /y, /d, /z, and the stored /d, /c, /b, /a fills the
        // rest: /d is there already, /c takes the fourth place, /b and /a drop out.
        other.WriteList(profile);
        EXPECT_EQ(other.Entries(), QStringList({"/y", "/d", "/z", "/c"}));
        // Nothing added since: the profile's list, then the rest of this one.
        list.WriteList(profile);
        EXPECT_EQ(list.Entries(), QStringList({"/y", "/d", "/z", "/c"}));
    }
    const CProfile profile = Open();
    CRecentFileList list;
    list.ReadList(profile);
    EXPECT_EQ(list.Entries(), QStringList({"/y", "/d", "/z", "/c"}));
}

// Another TESU stores its list while this one waits for the lock: this one's list is merged
// with the other's as it stands once the lock is had, so the other's newest file stays.
TEST_F(RecentFileProfile, AListStoredWhileTheLockIsAwaitedIsMergedIn) {
    // The bytes of a whole profile file as another instance would leave it, made under a second
    // name and then removed. They can later be put in place with a plain file write, without
    // asking for the lock this test holds itself.
    const QByteArray theirText = [this] {
        CProfile other("TESU tests", m_application + QStringLiteral("-other"));
        CRecentFileList list;
        for (const char* path : {"/a", "/b", "/c", "/theirs"})
            list.Add(path);
        list.WriteList(other);
        QFile file(other.FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        file.remove();
        return text;
    }();
    {
        CProfile before = Open();
        CRecentFileList list;
        for (const char* path : {"/a", "/b", "/c"})
            list.Add(path);
        list.WriteList(before);
    }
    CProfile mine = Open();
    CRecentFileList list;
    // Read before /theirs is stored, so this list knows only /c, /b and /a, and /mine is its one
    // new entry.
    list.ReadList(mine);
    list.Add("/mine");

    const int lock =
        ::open(EncodeFileName(mine.LockFileName()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // An flock belongs to the open file description, so holding it here shuts out another
    // descriptor of the same process just as it would another process.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::thread writer([&] { mine.EndSession(kEndLockWait, [&] { list.WriteList(mine); }); });
    // Time for the writer to come to the lock, as the other TESU holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        // Written while the lock is still held, so the waiting writer can't merge before the other
        // list is in the file.
        QFile file(mine.FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(theirText), theirText.size());
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    writer.join();

    const CProfile after = Open();
    CRecentFileList stored;
    stored.ReadList(after);
    // /mine is new, then comes the stored /theirs, /c, /b, and /a falls off the end. A merge with
    // the list read earlier would have lost /theirs.
    EXPECT_EQ(stored.Entries(), QStringList({"/mine", "/theirs", "/c", "/b"}));
}

TEST_F(RecentFileProfile, AWriteDropsTheEntriesItPassedOver) {
    {
        CProfile profile = Open();
        StoreEntriesToPassOver(profile);
        CRecentFileList list;
        list.WriteList(profile);
    }
    const CProfile profile = Open();
    EXPECT_EQ(profile.GetString("Recent File List", "File1", {}), "/home/u/one");
    // The default "none" tells a removed key from one stored empty, as File2 was.
    for (const char* entry : {"File2", "File3", "File4"})
        EXPECT_EQ(profile.GetString("Recent File List", entry, "none"), "none") << entry;
}

TEST_F(RecentFileProfile, ReadingPassesOverEmptyRelativeAndRepeatedEntries) {
    CProfile profile = Open();
    StoreEntriesToPassOver(profile);
    // A valid path in the fifth place: it stays unread even though three of the first four entries
    // are passed over. "/previous" goes too, since reading replaces the list.
    profile.WriteString("Recent File List", "File5", "/home/u/five");
    CRecentFileList list;
    list.Add("/previous");
    list.ReadList(profile);
    EXPECT_EQ(list.Entries(), QStringList({"/home/u/one"}));
}

TEST_F(RecentFileProfile, ANameInBytesThatAreNoUtf8StillNamesItsFile) {
    const QString path = DecodeFileName("/home/u/caf\xe9 \xff.tesu");
    {
        CProfile profile = Open();
        CRecentFileList list;
        list.Add(path);
        list.Add("/home/u/対局");
        list.WriteList(profile);
    }
    CRecentFileList list;
    list.ReadList(Open());
    ASSERT_EQ(list.Entries().size(), 2);
    // The bytes 0xE9 and 0xFF are no valid UTF-8 here, so the name has to come back byte for byte
    // through the profile's text.
    EXPECT_EQ(EncodeFileName(list.Entries()[1]), QByteArray("/home/u/caf\xe9 \xff.tesu"));
    EXPECT_EQ(Open().GetString("Recent File List", "File1", {}), QStringLiteral("/home/u/対局"));
}

TEST_F(RecentFileProfile, AnEntryLongerThanAPathIsPassedOver) {
    CProfile profile = Open();
    // One slash and PATH_MAX letters make PATH_MAX + 1 characters, one too many; the next entry
    // has exactly PATH_MAX and is kept.
    profile.WriteString("Recent File List", "File1", '/' + QString(PATH_MAX, 'a'));
    profile.WriteString("Recent File List", "File2", '/' + QString(PATH_MAX - 1, 'b'));
    CRecentFileList list;
    list.ReadList(profile);
    EXPECT_EQ(list.Entries(), QStringList{'/' + QString(PATH_MAX - 1, 'b')});
}

} // namespace
} // namespace tesu
