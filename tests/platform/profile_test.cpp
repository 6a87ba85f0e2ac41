/*
 * Drives CProfile through real files in the configuration folder and compares what the session
 * reads back, what the file then holds and what was said on stderr. The fixture gives each test a
 * path of its own; a test typically writes a file, opens a profile on it, changes values and opens
 * a second profile to stand for a restart. A write that cannot reach the file returns false, yet
 * the value stays readable in that profile. The tests at the end pick or block the folder
 * themselves and so do without the fixture.
 */
#include "platform/files/file_names.h"
#include "platform/profile/profile.h"
#include "support/deadline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tesu {
namespace {

// The name holds Japanese letters and a space, so the paths built from it also exercise the
// encoding of file names.
const QString kOrganization =
    QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション");

// The frame's visual style as TESU keeps it: the value these tests read and write through the
// profile's own calls.
constexpr int kDefaultApplicationLook = 210;
int LoadApplicationLook(const CProfile& profile) {
    return profile.GetInt("Workspace", "ApplicationLook", kDefaultApplicationLook);
}
// Drops the result of the write. Tests that care whether the value reached the file call WriteInt
// themselves.
void StoreApplicationLook(CProfile& profile, int look) {
    profile.WriteInt("Workspace", "ApplicationLook", look);
}

// Each test has a profile file of its own, named after the test.
class ProfileTest : public testing::Test {
protected:
    // Builds the path from the running test's own name and makes the folder, since WriteFile
    // cannot create a file in a folder that is missing. Case 0 serves the tests without a table;
    // tables count from 1.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_testName =
            QString::fromStdString(std::string(info->test_suite_name()) + "." + info->name());
        m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
                   kOrganization;
        QDir().mkpath(m_folder);
        UseFile(0);
    }
    // A fresh file for each case of a table: QSettings may take a rewritten file of the same
    // size and time for the one it has already read.
    void UseFile(int tableCase) {
        // For example "ProfileTest.ValuesSurviveARestart" and case 0 give
        // "ProfileTest.ValuesSurviveARestart0.conf".
        m_application = m_testName + QString::number(tableCase);
        m_path = m_folder + '/' + m_application + ".conf";
        RemovePath();
    }
    void TearDown() override { RemovePath(); }

    // Tests put files, FIFOs, links and folders at the path. unlink takes the first three and
    // rmdir an empty folder; the call that does not fit fails and changes nothing, as do both when
    // the path is free.
    void RemovePath() const {
        const QByteArray name = QFile::encodeName(m_path);
        ::unlink(name.constData());
        ::rmdir(name.constData());
    }
    void WriteFile(const QByteArray& text) const {
        QFile file(m_path);
        // A failed ASSERT leaves this helper but not the test that called it. On success the text
        // is on disk when the function returns, because the QFile closes as it goes out of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // A missing file and an empty one both give an empty array, so tests that must tell them apart
    // ask QFile::exists.
    QByteArray ReadFile() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Each call makes a new profile that reads the file afresh, which is how these tests play a
    // restart.
    CProfile Open() const { return CProfile(kOrganization, m_application); }

    QString m_testName;
    QString m_application;
    QString m_folder;
    QString m_path;
};

TEST_F(ProfileTest, LivesInTheConfigurationFolderUnderOrganizationAndApplication) {
    EXPECT_EQ(Open().FileName(), m_path);
    EXPECT_TRUE(m_path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

TEST_F(ProfileTest, FirstStartGivesDefaultsAndStoresTheLookAsWritten) {
    CProfile profile = Open();
    EXPECT_EQ(LoadApplicationLook(profile), 210);
    EXPECT_EQ(profile.GetInt("Workspace", "Other", 7), 7);
    EXPECT_EQ(profile.GetString("Recent File List", "File1", "none"), "none");
    EXPECT_TRUE(profile.GetBinary("Workspace", "State").isEmpty());
    // Reading defaults must not create the file; the first write does.
    EXPECT_FALSE(QFile::exists(m_path));

    // The value written equals the default and must be stored all the same, so that the file
    // states it.
    StoreApplicationLook(profile, LoadApplicationLook(profile));
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=210\n");
}

TEST_F(ProfileTest, ValuesSurviveARestart) {
    // The length is given because the first byte is a NUL, which would otherwise end the text at
    // once. The 11 bytes are three that are no letters, a space, "layout" and a line break.
    const QByteArray bytes("\0\x01\xff layout\n", 11);
    // The comma, the quotes and the line break all have a meaning of their own in an INI file, so
    // the text survives only if it is escaped on the way out.
    const QString text = QStringLiteral("/home/user/対局 1, \"final\".tesu\nsecond line");
    {
        // The block ends this profile before the next one opens, as the end of a session would.
        CProfile profile = Open();
        EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 219));
        // The lowest int there is, to show that neither the sign nor the size is lost as text.
        EXPECT_TRUE(profile.WriteInt("Workspace", "Low", INT_MIN));
        EXPECT_TRUE(profile.WriteString("Recent File List", "File1", text));
        EXPECT_TRUE(profile.WriteBinary("Workspace", "State", bytes));
        EXPECT_TRUE(profile.SavesToFile());
    }
    const CProfile profile = Open();
    EXPECT_EQ(LoadApplicationLook(profile), 219);
    EXPECT_EQ(profile.GetInt("Workspace", "Low", 0), INT_MIN);
    EXPECT_EQ(profile.GetString("Recent File List", "File1", {}), text);
    EXPECT_EQ(profile.GetBinary("Workspace", "State"), bytes);
}

TEST_F(ProfileTest, RemovedEntriesAreGoneAfterARestart) {
    {
        CProfile profile = Open();
        profile.WriteString("Recent File List", "File1", "/a");
        profile.WriteString("Recent File List", "File2", "/b");
        EXPECT_TRUE(profile.RemoveEntry("Recent File List", "File2"));
    }
    const CProfile profile = Open();
    EXPECT_EQ(profile.GetString("Recent File List", "File1", {}), "/a");
    // The default "gone" comes back because the entry was removed; an entry left in place would
    // give "/b".
    EXPECT_EQ(profile.GetString("Recent File List", "File2", "gone"), "gone");
}

// What the file holds for "ApplicationLook", and what the frame gets from it.
struct StoredLook {
    const char* text;
    int look;
};

TEST_F(ProfileTest, TheLookKeepsAnyIntegerAndFallsBackTo210ForTheRest) {
    // Text counts as an integer when it is decimal and fits an int, with spaces around it allowed.
    // "21O" ends in a letter, 99999999999 is too large, "1, 2" is a list to QSettings, and "0x10"
    // is not decimal. Whether the frame knows the look plays no part: 100000 and -3 are kept.
    const StoredLook cases[] = {
        {"219", 219},         {"212", 212},
        {"205", 205},         {"-3", -3},
        {" 215 ", 215},       {"100000", 100000},
        {"abc", 210},         {"", 210},
        {"21O", 210},         {"2.5", 210},
        {"99999999999", 210}, {"1, 2", 210},
        {"0x10", 210},        {"@ByteArray(211)", 210},
    };
    int tableCase = 0;
    for (const StoredLook& c : cases) {
        UseFile(++tableCase);
        WriteFile(QByteArray("[Workspace]\nApplicationLook=") + c.text + "\nOther=5\n");
        CProfile profile = Open();
        EXPECT_EQ(LoadApplicationLook(profile), c.look) << c.text;
        EXPECT_EQ(profile.GetInt("Workspace", "Other", 0), 5) << c.text;
        // A look the frame does not know is stored back as it was.
        StoreApplicationLook(profile, LoadApplicationLook(profile));
        // Read from a new profile, so this is what the store put in the file: "100000" is still
        // 100000, while "abc" has become 210.
        EXPECT_EQ(LoadApplicationLook(Open()), c.look) << c.text;
        // Storing the look must leave its neighbour alone, whatever stood in the look's own line.
        EXPECT_EQ(Open().GetInt("Workspace", "Other", 0), 5) << c.text;
    }
}

TEST_F(ProfileTest, IntegersOutsideTheAskedRangeGiveTheDefault) {
    WriteFile("[Bars]\nCount=11\nIndex=-1\nWidth=10\n");
    const CProfile profile = Open();
    // Out of range means the default, not the nearest bound: 11 gives 0 rather than 10, and -1
    // below gives 4 rather than 0. The bounds themselves belong to the range, so 10 is kept.
    EXPECT_EQ(profile.GetInt("Bars", "Count", 0, 0, 10), 0);
    EXPECT_EQ(profile.GetInt("Bars", "Index", 4, 0, 10), 4);
    EXPECT_EQ(profile.GetInt("Bars", "Width", 0, 0, 10), 10);
}

TEST_F(ProfileTest, ValuesOfTheWrongKindGiveTheDefault) {
    WriteFile("[Workspace]\nState=plain text\nName=@ByteArray(bytes)\nList=a, b\n");
    const CProfile profile = Open();
    // No value is converted to another kind: plain text is no binary value, a binary value is no
    // text, and "a, b" is a list. The same State entry read as text is fine.
    EXPECT_TRUE(profile.GetBinary("Workspace", "State").isEmpty());
    EXPECT_EQ(profile.GetString("Workspace", "Name", "default"), "default");
    EXPECT_EQ(profile.GetString("Workspace", "List", "default"), "default");
    EXPECT_EQ(profile.GetString("Workspace", "State", {}), "plain text");
}

// Lines QSettings would drop, or a value it would write back as "@Invalid()", when it next
// rewrites the file.
TEST_F(ProfileTest, AFileThatCannotBeReadInFullIsNeverWrittenOver) {
    // The Variant cases spell the same marker in several ways: 0x40 and octal 100 are both the
    // code of '@', so the escaped forms read the same as the plain one.
    const char* damages[] = {
        "garbage without an equals sign",
        "# a comment QSettings does not know",
        "[Unclosed section",
        "\x01\x02",
        "Broken=@Variant(xx)",
        "Quoted=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\"",
        "Escaped=\\x40Variant(\\0\\0\\0\\x7f\\0\\0\\0)",
        "InAList=1, \\100Variant(\\0\\0\\0\\x7f\\0\\0\\0)",
        // QSettings also ends a line at a carriage return.
        "Other=1\rgarbage after a carriage return",
        // QSettings reads a key ending in a slash as the same key without it, then writes it
        // back ending in a backslash, which it cannot read.
        "Twice=1\nTwice/=again, with a slash",
    };
    int tableCase = 0;
    for (const char* damage : damages) {
        UseFile(++tableCase);
        // The damage stands between two sound sections, so the checks below show that values
        // before it and after it can still be read.
        const QByteArray original = QByteArray("[Workspace]\nApplicationLook=216\n") + damage +
                                    "\n[Recent%20File%20List]\nFile1=/home/user/game\n";
        WriteFile(original);
        // The capture runs from before the profile opens until after it is destroyed, so a message
        // at either end would be counted as well.
        testing::internal::CaptureStderr();
        {
            CProfile profile = Open();
            EXPECT_FALSE(profile.SavesToFile()) << damage;
            EXPECT_EQ(LoadApplicationLook(profile), 216) << damage;
            EXPECT_EQ(profile.GetString("Recent File List", "File1", {}), "/home/user/game")
                << damage;
            // The session still sees what it changes.
            EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205)) << damage;
            EXPECT_FALSE(profile.WriteString("Recent File List", "File2", "/b")) << damage;
            EXPECT_EQ(LoadApplicationLook(profile), 205) << damage;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // Two writes and the end of the profile have passed by now, and not a byte may have
        // changed.
        EXPECT_EQ(ReadFile(), original) << damage;
        const std::string name = m_path.toStdString();
        ASSERT_NE(err.find(name), std::string::npos) << err;
        // Looks for the path again from just past its first place. A second hit would mean that a
        // later write had repeated the message.
        EXPECT_EQ(err.find(name, err.find(name) + 1), std::string::npos) << "said once: " << err;
    }
}

// A quote never closed, or a backslash at the very end, takes in every line after it, also one
// written later: such a file is damaged too.
TEST_F(ProfileTest, ALineLeftOpenAtTheEndIsDamage) {
    // Neither text has a line break after it, so the open quote and the backslash are the last
    // thing in the file, and a line added there would become part of the value.
    const char* ends[] = {"Open=\"a quote that runs to the end", "Cut=a backslash at the end\\"};
    int tableCase = 0;
    for (const char* end : ends) {
        SCOPED_TRACE(end);
        UseFile(++tableCase);
        const QByteArray original = QByteArray("[Workspace]\nApplicationLook=216\n") + end;
        WriteFile(original);
        testing::internal::CaptureStderr();
        {
            CProfile profile = Open();
            EXPECT_FALSE(profile.SavesToFile());
            EXPECT_EQ(LoadApplicationLook(profile), 216);
            EXPECT_FALSE(profile.WriteString("Recent File List", "File1", "/b"));
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("has a line that cannot be read (line 3)"), std::string::npos) << err;
        EXPECT_EQ(ReadFile(), original);
    }
}

// A binary variant is rebuilt from sizes it states itself; TESU stores none, and reads none,
// also where it is all the file holds.
TEST_F(ProfileTest, ABinaryVariantIsNeverDecoded) {
    const struct {
        const char* text;
        // Where the file holds nothing but the odd line there is no look to find, so the default
        // is expected.
        int look;
    } cases[] = {
        {"[Workspace]\nApplicationLook=216\nOdd=\\x40Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n"
         "Cut=@Var\\\niant(\\0\\0\\0\\x7f\\0\\0\\0)\n",
         216},
        {"Only=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)", kDefaultApplicationLook},
        // A line break inside quotes does not end the line; a list's second element.
        {"Split=\"\n\",@Variant(\\0\\0\\0\\x7f\\0\\0\\0)", kDefaultApplicationLook},
        // An unknown escape is dropped; a hex escape spells a letter.
        {"Dropped=@\\zVariant(\\0\\0\\0\\x7f\\0\\0\\0)", kDefaultApplicationLook},
        {"Letter=@\\x56\\x61riant(\\0\\0\\0\\x7f\\0\\0\\0)", kDefaultApplicationLook},
        // The first byte of a character waits for the next text, after the escaped marker.
        {"Waiting=\xe2\\x40\\x56\\x61\\x72\\x69\\x61\\x6e\\x74\\x28\\0\\0\\0\\x7f\\0\\0\\0)",
         kDefaultApplicationLook},
    };
    // A message handler is a plain function pointer, so the lambda cannot capture; it reaches the
    // list because the list is static. That also makes it outlive a case, hence the clear before
    // each one.
    static QStringList messages;
    int tableCase = 0;
    for (const auto& [text, expectedLook] : cases) {
        UseFile(++tableCase);
        WriteFile(text);
        messages.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                      const QString& message) { messages << message; });
        testing::internal::CaptureStderr();
        const CProfile profile = Open();
        const int look = LoadApplicationLook(profile);
        testing::internal::GetCapturedStderr();
        // The earlier handler goes back before the expectations, so that the list holds just what
        // opening and reading the profile brought up.
        qInstallMessageHandler(previous);
        EXPECT_EQ(look, expectedLook) << text;
        EXPECT_FALSE(profile.SavesToFile()) << text;
        // A message from Qt that names QVariant would show that it had tried to rebuild a variant
        // from the bytes.
        EXPECT_TRUE(messages.filter(QStringLiteral("QVariant")).isEmpty())
            << text << ": " << messages.join('\n').toStdString();
    }
}

TEST_F(ProfileTest, CommentsAndBlankLinesAreNoDamage) {
    // Holds a comment, an empty line, a line ended by a carriage return and a line feed, and
    // spaces around key and value; the look still reads as 208.
    WriteFile("; a comment\n\n[Workspace]\r\n  ApplicationLook = 208  \n");
    CProfile profile = Open();
    EXPECT_TRUE(profile.SavesToFile());
    EXPECT_EQ(LoadApplicationLook(profile), 208);
    EXPECT_TRUE(profile.WriteInt("Workspace", "Other", 1));
    EXPECT_EQ(Open().GetInt("Workspace", "Other", 0), 1);
}

// Texts that read like a binary value are text, and the file stays sound: QSettings writes a
// text that begins with '@' with the '@' doubled, one that holds a NUL as "@String(...)", and
// one with the marker further in as it is.
TEST_F(ProfileTest, TextsThatReadLikeABinaryValueAreStoredAndReadAsText) {
    // The doubled '@' is read back as a single one, so the note is the text "@Variant(plain)".
    WriteFile("[Workspace]\nNote=@@Variant(plain)\n");
    CProfile profile = Open();
    EXPECT_TRUE(profile.SavesToFile());
    EXPECT_EQ(profile.GetString("Workspace", "Note", {}), "@Variant(plain)");
    const QString texts[] = {
        QStringLiteral("@Variant(typed)"), QStringLiteral("@Variant(%1)").arg(QChar(0)),
        QStringLiteral("/home/user/a @Variant(b).tsu"), QStringLiteral("é@Variant(c)")};
    // Each write rewrites the file and so must cope with the texts stored before it. The count 4
    // here and below is the number of texts.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(profile.WriteString("Workspace", "Text" + std::to_string(i), texts[i]));
    EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 208));
    // The first profile is still alive, so what this one reads was put in the file by the writes
    // themselves and not at the end of the session.
    const CProfile again = Open();
    EXPECT_TRUE(again.SavesToFile());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again.GetString("Workspace", "Text" + std::to_string(i), {}), texts[i]);
    EXPECT_EQ(LoadApplicationLook(again), 208);
}

TEST_F(ProfileTest, ADirectoryInPlaceOfTheFileGivesDefaults) {
    ASSERT_TRUE(QDir().mkpath(m_path));
    testing::internal::CaptureStderr();
    CProfile profile = Open();
    EXPECT_EQ(LoadApplicationLook(profile), 210);
    EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 215));
    // The write was refused, but the session goes on with 215.
    EXPECT_EQ(LoadApplicationLook(profile), 215);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a regular file"),
              std::string::npos);
    // The folder is neither removed nor replaced to make room for the file.
    EXPECT_TRUE(QFileInfo(m_path).isDir());
}

TEST_F(ProfileTest, AFifoInPlaceOfTheFileDoesNotHang) {
    // Nothing ever writes to this FIFO, so an ordinary open for reading would wait here for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    testing::internal::CaptureStderr();
    CProfile profile = Open();
    EXPECT_EQ(LoadApplicationLook(profile), 210);
    EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 215));
    testing::internal::GetCapturedStderr();
}

TEST_F(ProfileTest, AFileWithoutReadPermissionGivesDefaultsAndStaysAsItIs) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    WriteFile("[Workspace]\nApplicationLook=216\n");
    // Mode 0 takes the right to read from the owner too, which is the user running the test.
    ASSERT_EQ(::chmod(QFile::encodeName(m_path).constData(), 0), 0);
    testing::internal::CaptureStderr();
    {
        CProfile profile = Open();
        EXPECT_EQ(LoadApplicationLook(profile), 210);
        EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
    ::chmod(QFile::encodeName(m_path).constData(), 0600);
    // The mode is back at 0600 by now. Before that ReadFile could not open the file and would give
    // an empty array.
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=216\n");
}

// How often text occurs in err.
int Occurrences(const std::string& err, const std::string& text) {
    int count = 0;
    // Goes on one character past the start of each hit, so hits that overlap count too: "aa"
    // occurs twice in "aaa".
    for (auto at = err.find(text); at != std::string::npos; at = err.find(text, at + 1))
        ++count;
    return count;
}

// What stands where the file's lock goes, and a note of what holds it.
struct LockCase {
    const char* name;
    // Gets the path of the lock and puts something there. It returns nothing, as the ASSERT macros
    // inside need a function without a result.
    std::function<void(const QString& lockPath)> make;
};

TEST_F(ProfileTest, ALockThatIsNoRegularFileKeepsTheSettingsInMemoryWithoutBlocking) {
    const LockCase cases[] = {
        {"a folder", [](const QString& lock) { ASSERT_TRUE(QDir().mkpath(lock)); }},
        {"a FIFO",
         [](const QString& lock) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
         }},
        {"a link to a device",
         [](const QString& lock) {
             ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(lock).constData()), 0);
         }},
    };
    int tableCase = 0;
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(++tableCase);
        WriteFile("[Workspace]\nApplicationLook=216\n");
        // The lock's name is the profile's path with ".lock" after it.
        const QString lock = m_path + ".lock";
        c.make(lock);
        testing::internal::CaptureStderr();
        {
            // A FIFO opened the ordinary way could wait without end, so the writes have to finish
            // within this time.
            const test::Deadline deadline(std::chrono::seconds(20), c.name);
            CProfile profile = Open();
            // Two writes are refused and one message is expected: the second must not report the
            // same lock again.
            EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            EXPECT_FALSE(profile.WriteInt("Workspace", "Other", 1));
            EXPECT_EQ(LoadApplicationLook(profile), 205);
            EXPECT_FALSE(profile.SavesToFile());
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(err, "tesu:"), 1) << err;
        EXPECT_EQ(Occurrences(err, lock.toStdString()), 1) << err;
        EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=216\n");
        // RemovePath knows nothing of the lock, so it is cleared here: this call takes the FIFO or
        // the link, and the rmdir after it takes the folder.
        QFile::remove(lock);
        ::rmdir(QFile::encodeName(lock).constData());
    }
}

// Another TESU that holds the lock while it writes: flock on the lock file, through an open
// file of its own.
class HeldLock {
public:
    explicit HeldLock(const QString& lock)
        : m_fd(::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        // The kernel ties the lock to this one open of the file, so a profile in the same process
        // that opens the file itself is kept out just as another process would be. LOCK_NB makes a
        // lock that is already taken fail the test instead of hanging it.
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the descriptor gives up the lock; the lock file stays where it is.
    ~HeldLock() { ::close(m_fd); }
    // A copy would close the same descriptor a second time, so there is none.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int m_fd;
};

TEST_F(ProfileTest, AChangeThatFindsTheLockBusyIsWrittenWithTheNextOne) {
    WriteFile("[Workspace]\nApplicationLook=216\n");
    testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(20), "the writes");
        CProfile profile = Open();
        {
            const HeldLock held(profile.LockFileName());
            EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            EXPECT_FALSE(profile.WriteInt("Workspace", "Other", 1));
            EXPECT_EQ(LoadApplicationLook(profile), 205);
            // A busy lock passes, unlike a lock that is no regular file, so the profile still
            // counts as one that saves.
            EXPECT_TRUE(profile.SavesToFile()) << "tried again at the next write";
            // Waits up to 50 ms for the lock and then gives up, as the lock is held until the end
            // of this block.
            EXPECT_FALSE(profile.Flush(std::chrono::milliseconds(50)));
        }
        EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=216\n");
        // The lock is free now, and this write takes along the two changes held back above, so the
        // file ends up with all three values.
        EXPECT_TRUE(profile.WriteInt("Workspace", "Third", 3));
    }
    // Another TESU's write is no news.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=205\nOther=1\nThird=3\n");
}

TEST_F(ProfileTest, TheEndOfASessionWritesWhatTheLockKeptBack) {
    CProfile profile = Open();
    {
        const HeldLock held(profile.LockFileName());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
        testing::internal::GetCapturedStderr();
    }
    // No new change is made here: the 205 that was refused while the lock was held is what the
    // flush writes.
    EXPECT_TRUE(profile.Flush(kEndLockWait));
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=205\n");
}

// What a lock of another kind, left by a process that is gone, leaves beside the file: none
// of it is read, waited for or removed.
TEST_F(ProfileTest, WhatAnOldLockLeftBehindNeitherBlocksNorStopsAWrite) {
    const QByteArray lock = QFile::encodeName(m_path + ".lock");
    const QByteArray helper = lock + ".rmlock";
    {
        // Leaves a regular file with text in it at the lock's place; the write below has to take
        // its lock there all the same.
        QFile stale(QFile::decodeName(lock));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\ntesu\nhost\n");
    }
    const timespec epoch[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, lock.constData(), epoch, 0), 0);
    // Grows the file to 2 GiB without storing data for it, so a program that read the whole lock
    // would have that much to take in. The 64-bit type is needed because 2 shifted by 30 does not
    // fit an int.
    ASSERT_EQ(::truncate(lock.constData(), std::int64_t{2} << 30), 0);
    ASSERT_EQ(::mkfifo(helper.constData(), 0600), 0);
    testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(10), "the write");
        CProfile profile = Open();
        EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 205));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=205\n");
    struct stat info {};
    // The FIFO beside the lock must still be there, and still be a FIFO, after the write.
    ASSERT_EQ(::lstat(helper.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ::unlink(helper.constData());
    ::unlink(lock.constData());
}

// What is swapped in for the file while the program runs.
struct SwappedIn {
    const char* name;
    std::function<void(const QString& path)> make;
};

TEST_F(ProfileTest, EveryWriteChecksWhatStandsAtTheFilesPlace) {
    const SwappedIn cases[] = {
        {"a FIFO",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"a link to a device",
         [](const QString& path) {
             ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path).constData()), 0);
         }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    int tableCase = 0;
    for (const SwappedIn& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(++tableCase);
        testing::internal::CaptureStderr();
        {
            const test::Deadline deadline(std::chrono::seconds(20), c.name);
            CProfile profile = Open();
            // The first write succeeds, so the path was found good once. The swap comes after it,
            // which shows that the check is made anew for the second write.
            EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 216));
            RemovePath();
            c.make(m_path);
            EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            // The session's end neither opens what stands there nor says more about it.
            EXPECT_FALSE(profile.EndSession(kEndLockWait, [] {}));
            EXPECT_EQ(LoadApplicationLook(profile), 205);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // The refused write and the end of the session together may say one thing.
        EXPECT_EQ(Occurrences(err, "tesu:"), 1) << err;
        EXPECT_EQ(Occurrences(err, m_path.toStdString() + "\" is not a regular file"), 1) << err;
        struct stat info {};
        // lstat looks at what stands at the path without following it, so the link to the device
        // is judged as a link.
        EXPECT_EQ(::lstat(QFile::encodeName(m_path).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << "left as it is";
        RemovePath();
    }
}

// The most this process has had resident, in KiB.
long PeakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // The figure is a peak and never falls. The difference of two readings is therefore the growth
    // beyond what earlier tests already used, and it is not lowered by memory given back in
    // between.
    return usage.ru_maxrss;
}

TEST_F(ProfileTest, AFileLargerThanTheBoundIsDamagedAndNeverReadNorWritten) {
    const struct {
        const char* name;
        std::int64_t size;
        bool sparse;
    } cases[] = {
        {"1 MiB and one byte of settings", kMaxProfileBytes + 1, false},
        {"100 MiB of settings", std::int64_t{100} << 20, false},
        {"a sparse 5 GiB", std::int64_t{5} << 30, true},
    };
    int tableCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(++tableCase);
        {
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const QByteArray line = "[Workspace]\nApplicationLook=216\n";
            file.write(line);
            if (!c.sparse) {
                // One long comment line, so the file is sound in every way but its size.
                const QByteArray filler = QByteArray(1 << 20, ';') + '\n';
                // The last piece is cut to reach the size exactly. The opening lines take 32
                // bytes, so for 1,048,577 bytes a single piece of 1,048,545 is written.
                for (std::int64_t written = line.size(); written < c.size; written += filler.size())
                    file.write(filler.left(static_cast<qsizetype>(
                        std::min<std::int64_t>(filler.size(), c.size - written))));
            }
        }
        if (c.sparse) {
            // Stretches the file to 5 GiB without writing the data, so the case costs no disk
            // space.
            ASSERT_EQ(::truncate(QFile::encodeName(m_path).constData(), c.size), 0);
        }
        const long before = PeakResidentKiB();
        testing::internal::CaptureStderr();
        {
            const test::Deadline deadline(std::chrono::seconds(10), c.name);
            CProfile profile = Open();
            // The file's second line says 216, but nothing from a file past the bound is used, not
            // even its start.
            EXPECT_EQ(LoadApplicationLook(profile), kDefaultApplicationLook);
            EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            EXPECT_EQ(LoadApplicationLook(profile), 205);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // Allows 16 MiB of growth. Taking in the 100 MiB file as a whole would go far past that.
        EXPECT_LT(PeakResidentKiB() - before, 16 * 1024) << "KiB more than before";
        EXPECT_EQ(Occurrences(err, "tesu:"), 1) << err;
        EXPECT_NE(err.find("is larger than 1048576 bytes"), std::string::npos) << err;
        EXPECT_EQ(QFileInfo(m_path).size(), c.size) << "left as it is";
    }
}

// A FIFO and a regular file swapped at the file's place as fast as can be: what was checked
// is what is read, so no start waits on the FIFO.
TEST_F(ProfileTest, AFifoSwappedInAndOutNeverBlocksTheRead) {
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray fifo = path + ".fifo";
    const QByteArray file = path + ".file";
    for (const QByteArray& name : {fifo, file})
        ::unlink(name.constData());
    // The FIFO and the regular file keep names of their own beside the path, and the thread below
    // gives the path to one and then the other.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    {
        QFile regular(QFile::decodeName(file));
        ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
        regular.write("[Workspace]\nApplicationLook=216\n");
    }
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        // Each round makes a second name for one of the two and renames it over the path. The
        // rename replaces what is there in a single step, so once a round is done the path is
        // never seen empty.
        for (bool odd = false; !stop; odd = !odd) {
            ::link(odd ? fifo.constData() : file.constData(), (path + ".next").constData());
            ::rename((path + ".next").constData(), path.constData());
        }
    });
    testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(20), "the starts");
        for (int start = 0; start < 2000; ++start) {
            const CProfile profile = Open();
            const int look = LoadApplicationLook(profile);
            // Both answers are right: 216 when the regular file stood there at the check, the
            // default when the FIFO did or when the first swap had not happened yet.
            EXPECT_TRUE(look == 216 || look == kDefaultApplicationLook) << look;
        }
    }
    // The thread ends when it sees this flag, so it has to be set before the join. The names are
    // removed after the join, since a thread still running would put the path back.
    stop = true;
    swapper.join();
    testing::internal::GetCapturedStderr();
    for (const QByteArray& name : {fifo, file, path})
        ::unlink(name.constData());
}

// Sets an environment variable, or unsets it for a null value, until it goes.
class ScopedVariable {
public:
    // The old state is read before the body changes the variable. m_had is needed because qgetenv
    // gives an empty array both for an unset variable and for an empty one. The value is used in
    // here alone, so callers may pass the data of a temporary.
    ScopedVariable(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Keeps the pointer and not a copy, so the name has to outlive the object. The callers pass
    // string literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST_F(ProfileTest, NoOtherFileIsOpenedNorReported) {
    // The organization-wide file beside the folder, and the system folders' copies.
    QTemporaryDir system;
    ASSERT_TRUE(system.isValid());
    const ScopedVariable dirs("XDG_CONFIG_DIRS", QFile::encodeName(system.path()).constData());
    // Whoever opens this FIFO for reading waits for a writer, so the deadline below catches even
    // an attempt to look into it.
    const QByteArray organizationFile = QFile::encodeName(m_folder + ".conf");
    ::unlink(organizationFile.constData());
    ASSERT_EQ(::mkfifo(organizationFile.constData(), 0600), 0);
    const QString copy = system.path() + '/' + kOrganization;
    ASSERT_TRUE(QDir().mkpath(copy));
    ASSERT_EQ(::mkfifo(QFile::encodeName(copy + ".conf").constData(), 0600), 0);
    {
        // Were this copy read, its values would show below as 205 and 3 instead of the defaults,
        // and its last line would bring a message about damage.
        QFile damaged(copy + '/' + m_application + ".conf");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("[Workspace]\nApplicationLook=205\nOther=3\nnot a setting\n");
    }
    testing::internal::CaptureStderr();
    {
        const test::Deadline deadline(std::chrono::seconds(20), "opening the profile");
        CProfile profile = Open();
        EXPECT_EQ(LoadApplicationLook(profile), 210);
        EXPECT_EQ(profile.GetInt("Workspace", "Other", 0), 0);
        EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 215));
        EXPECT_TRUE(profile.SavesToFile());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The new file holds the one value written, with nothing taken over from the other places.
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=215\n");
    ::unlink(organizationFile.constData());
}

// What a folder for temporary files can be: the profile needs none of them.
struct TemporaryFolder {
    const char* name;
    std::function<QByteArray(const QString& scratch)> make;
};

TEST_F(ProfileTest, NeedsNoFolderForTemporaryFiles) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const TemporaryFolder cases[] = {
        {"a missing folder", [](const QString& s) { return QFile::encodeName(s + "/missing"); }},
        {"a file in place of the folder",
         [](const QString& s) {
             QFile file(s + "/file");
             // An EXPECT, because a function that returns a value cannot use ASSERT.
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             // A plain file stands where a folder would have to be, so nothing can be made under
             // this path.
             return QFile::encodeName(file.fileName() + "/under");
         }},
        // Not even root makes a file there.
        {"a folder that takes no file", [](const QString&) { return QByteArray("/proc/self"); }},
    };
    int tableCase = 0;
    for (const TemporaryFolder& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(++tableCase);
        WriteFile("[Workspace]\nApplicationLook=216\n\n[Recent%20File%20List]\nFile1=/home/a\n");
        // The case's function runs here and prepares the scratch folder. TMPDIR goes back to what
        // it was at the end of the round.
        const ScopedVariable temporary("TMPDIR", c.make(scratch.path()).constData());
        testing::internal::CaptureStderr();
        {
            CProfile profile = Open();
            EXPECT_TRUE(profile.SavesToFile());
            EXPECT_EQ(LoadApplicationLook(profile), 216);
            EXPECT_EQ(profile.GetString("Recent File List", "File1", {}), "/home/a");
            // Storing replaces the file's contents, and that has to work without a temporary file
            // in TMPDIR.
            EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            EXPECT_TRUE(profile.WriteString("Recent File List", "File2", "/home/b"));
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const CProfile again = Open();
        EXPECT_EQ(LoadApplicationLook(again), 205);
        EXPECT_EQ(again.GetString("Recent File List", "File1", {}), "/home/a");
        EXPECT_EQ(again.GetString("Recent File List", "File2", {}), "/home/b");
    }
}

// What other programs keep in the file, in bytes of any kind and in ways QSettings would
// spell otherwise: each comes back exactly as it was when TESU writes its own values.
TEST_F(ProfileTest, OtherProgramsLinesComeBackByteForByte) {
    // The last entry has keys that differ only in case, and a second [Workspace] section with
    // "applicationlook". Keys are told apart by case, so writing ApplicationLook must leave that 7
    // alone.
    const char* others[] = {
        "[Other]\nvalue=caf\xe9 \xff\xfe end\n",
        "[Other]\nk\xff\xfe=1\n",
        "[\xff\xfe section]\nkey = spaced ; and a comment\n",
        "; a comment\n[Other]\nlist=a, \"b,c\", d\nquoted=\"  x  \"\nempty=\n",
        "[Other]\nescaped=\\x41\\0\\t\\u00e9\nbytes=@ByteArray(\\xff\\0)\n",
        "[Other]\nCase=1\ncase=2\n[Workspace]\napplicationlook=7\n",
    };
    int tableCase = 0;
    for (const char* other : others) {
        SCOPED_TRACE(other);
        UseFile(++tableCase);
        const QByteArray original =
            QByteArray(other) + "\n[Workspace]\nApplicationLook=216\nUnknown=\xe9\n";
        WriteFile(original);
        {
            CProfile profile = Open();
            ASSERT_TRUE(profile.SavesToFile());
            EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 205));
            EXPECT_TRUE(profile.WriteBinary("Workspace", "State", QByteArray("\0\xff", 2)));
            EXPECT_TRUE(profile.WriteString("Recent File List", "File1", "/home/対局"));
        }
        QByteArray expected = original;
        // The look is changed where it stands, the unknown line after it keeps its raw byte, and
        // the new State entry goes to the end of the section.
        expected.replace("ApplicationLook=216\nUnknown=\xe9\n",
                         "ApplicationLook=205\nUnknown=\xe9\nState=@ByteArray(\\0\\xff)\n");
        // A section the file did not have is added at the end after an empty line, with the spaces
        // of its name as %20 and the Japanese letters as plain UTF-8 bytes.
        expected += "\n[Recent%20File%20List]\nFile1=/home/\xe5\xaf\xbe\xe5\xb1\x80\n";
        EXPECT_EQ(ReadFile(), expected);
        const CProfile again = Open();
        EXPECT_EQ(LoadApplicationLook(again), 205);
        EXPECT_EQ(again.GetBinary("Workspace", "State"), QByteArray("\0\xff", 2));
    }
}

// A file the profile reads can always take the program's own values back: the rest of it is
// bounded so that the program's sections fit beside it.
TEST_F(ProfileTest, AReadableFileNearTheBoundStaysWritable) {
    // Named to the profile as the program's own sections. Their lines do not count as other
    // settings, which is why the last case below may fill the whole 1 MiB.
    const QStringList own = {QStringLiteral("Workspace"), QStringLiteral("Recent File List")};
    const QByteArray ownLines =
        "[Workspace]\nApplicationLook=216\nState=" + QByteArray(300 << 10, 'x') + "\n";
    const struct {
        const char* name;
        std::int64_t size; // of the whole file
        bool ownLinesInIt; // whether the program's own lines are part of it
        bool readable;
    } cases[] = {
        {"1,048,376 bytes of other settings", 1048376, false, false},
        {"exactly 1 MiB of other settings", kMaxProfileBytes, false, false},
        {"the most other settings there is room for", kMaxProfileBytes - kOwnRoomBytes, false,
         true},
        {"1 MiB, of it 300 KiB of the program's own", kMaxProfileBytes, true, true},
    };
    int tableCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(++tableCase);
        const QByteArray head = c.ownLinesInIt ? ownLines + "[Other]\n" : QByteArray("[Other]\n");
        QByteArray text = head;
        // A line takes fewer than 120 bytes, so the loop stops short of the size and never passes
        // it.
        for (int line = 0; text.size() + 120 < c.size; ++line)
            text += "k" + QByteArray::number(line) + "=" + QByteArray(100, 'v') + "\n";
        // Fills the rest to the byte with a comment line; the 2 taken off are its ';' and its line
        // break. With 100 bytes missing it holds 98 letters.
        text += ';' + QByteArray(static_cast<qsizetype>(c.size) - text.size() - 2, 'c') + '\n';
        WriteFile(text);
        testing::internal::CaptureStderr();
        {
            CProfile profile(kOrganization, m_application, own);
            // The first two files are within 1 MiB and still refused, because they leave too
            // little room for the program's own sections.
            EXPECT_EQ(profile.SavesToFile(), c.readable);
            // The most the program stores: its window state, bars and four long file names.
            EXPECT_EQ(profile.WriteBinary("Workspace", "State", QByteArray(40 << 10, '\xff')),
                      c.readable);
            for (int i = 1; i <= 4; ++i)
                profile.WriteBinary("Recent File List", "File" + std::to_string(i),
                                    QByteArray(4096, '\xfe'));
            EXPECT_EQ(profile.SavesToFile(), c.readable);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.readable) {
            EXPECT_EQ(err, "");
            const CProfile again(kOrganization, m_application, own);
            EXPECT_TRUE(again.SavesToFile());
            EXPECT_EQ(again.GetBinary("Workspace", "State").size(), 40 << 10);
            EXPECT_EQ(again.GetBinary("Recent File List", "File4").size(), 4096);
            // Even with the escaped values added, the file stays within the bound and so can be
            // read at the next start.
            EXPECT_LE(QFileInfo(m_path).size(), kMaxProfileBytes);
        } else {
            EXPECT_EQ(Occurrences(err, "tesu:"), 1) << err;
            EXPECT_NE(err.find("bytes of other settings"), std::string::npos) << err;
            // Five writes were tried on the refused file, and it must still be the text it started
            // as.
            EXPECT_EQ(ReadFile(), text) << "left as it is";
        }
    }
}

// A change that finds the lock busy costs no wait anyone sees: it is written from the event
// loop once the lock is free.
TEST_F(ProfileTest, ABusyLockCostsAChangeNoWaitAndItIsWrittenOnceFree) {
    // The retry comes from the event loop.
    int argc = 1;
    // Qt keeps using argc and argv for as long as the application lives, so they are variables of
    // the test and not temporaries.
    char name[] = "profile_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // Declared after the application and therefore destroyed before it, so the profile never
    // outlives the event loop it retries from.
    CProfile profile = Open();
    testing::internal::CaptureStderr();
    {
        const HeldLock held(profile.LockFileName());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 205));
        EXPECT_FALSE(profile.WriteInt("Workspace", "Other", 1));
        // The limit covers both writes together, so neither may sit waiting for the lock.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
        // Held longer than another TESU's write takes: that is said, once.
        QTest::qWait(static_cast<int>((kBusyNotice + 3 * kLockRetry).count()));
        // Nothing has created the file so far, which lets its appearance below stand for the
        // delayed write.
        EXPECT_FALSE(QFile::exists(m_path));
    }
    // Keeps the event loop running for up to 10 seconds. The test makes no further call on the
    // profile, so the write has to come from the retry.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(m_path); }, 10000))
        << "never written once the lock was free";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "tesu:"), 1) << err;
    EXPECT_NE(err.find("written once it is free"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(), "[Workspace]\nApplicationLook=205\nOther=1\n");
}

// The environment the program starts with, and where its profile then lives.
struct ProfilePlace {
    const char* name;
    // Null leaves the variable unset and "" sets it to nothing; the rules treat the two alike, but
    // both are tried.
    const char* configHome;
    const char* home;
    std::function<QString(const QString& scratch)> folder;
};

TEST(ProfilePlaceTest, FollowsTheXdgRules) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The cases keep pointers into these arrays, so the arrays have to live as long as the table.
    const QByteArray absolute = QFile::encodeName(scratch.filePath("config"));
    const QByteArray home = QFile::encodeName(scratch.filePath("home"));
    // The home folder the user database gives for the user running the test, which is what remains
    // when HOME is unset or empty.
    const QString databaseHome = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    const ProfilePlace cases[] = {
        {"an absolute XDG_CONFIG_HOME", absolute.constData(), home.constData(),
         [](const QString& s) { return s + "/config"; }},
        {"a relative XDG_CONFIG_HOME is ignored", "relative/config", home.constData(),
         [](const QString& s) { return s + "/home/.config"; }},
        {"an empty XDG_CONFIG_HOME", "", home.constData(),
         [](const QString& s) { return s + "/home/.config"; }},
        {"without HOME, the user database's home", nullptr, nullptr,
         [&databaseHome](const QString&) { return databaseHome + "/.config"; }},
        {"with an empty HOME, the user database's home", nullptr, "",
         [&databaseHome](const QString&) { return databaseHome + "/.config"; }},
    };
    for (const ProfilePlace& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set before the profile is made and go back to their old values at the
        // end of the round, before the next case.
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const ScopedVariable homeVariable("HOME", c.home);
        const CProfile profile(kOrganization, QStringLiteral("TESU"));
        EXPECT_EQ(profile.FileName(),
                  c.folder(scratch.path()) + '/' + kOrganization + QStringLiteral("/TESU.conf"));
    }
}

TEST(ProfilePlaceTest, AConfigurationFolderInBytesThatAreNoUtf8IsTheOneNamed) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The folder does not exist yet; the write below has to make it, under exactly these bytes.
    const QByteArray folder = QFile::encodeName(scratch.path()) + "/caf\xe9 \xff";
    const ScopedVariable configHome("XDG_CONFIG_HOME", folder.constData());
    {
        CProfile profile(kOrganization, QStringLiteral("TESU"));
        EXPECT_EQ(EncodeFileName(profile.FileName()),
                  folder + '/' + kOrganization.toUtf8() + "/TESU.conf");
        EXPECT_TRUE(profile.WriteInt("Workspace", "ApplicationLook", 215));
    }
    const QByteArray stored = folder + '/' + kOrganization.toUtf8() + "/TESU.conf";
    // Asks the system with the raw bytes and not through a QString, so a folder made under a
    // converted name would not be found.
    EXPECT_EQ(::access(stored.constData(), F_OK), 0);
    // A new profile has to arrive at the same file from the same variable, and finds the 215
    // there.
    EXPECT_EQ(LoadApplicationLook(CProfile(kOrganization, QStringLiteral("TESU"))), 215);
}

// The organization folder cannot be made when a file has its name.
TEST(ProfileWriteFailure, KeepsTheValueForTheSessionAndSaysSoOnce) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString organization = QStringLiteral("Blocked organization");
    QDir().mkpath(base);
    // The plain file takes the name the profile needs for its folder.
    QFile blocker(base + '/' + organization);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly | QIODevice::Truncate));
    blocker.close();

    testing::internal::CaptureStderr();
    {
        CProfile profile(organization, QStringLiteral("TESU"));
        EXPECT_EQ(LoadApplicationLook(profile), 210);
        EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 217));
        EXPECT_FALSE(profile.WriteInt("Workspace", "ApplicationLook", 218));
        // Both writes were refused, and the later of the two values is the one the session keeps.
        EXPECT_EQ(LoadApplicationLook(profile), 218);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    // A search that starts past the first "tesu:" must find no second one, although two writes
    // failed.
    EXPECT_EQ(err.find("tesu:", err.find("tesu:") + 1), std::string::npos) << err;
    // The fixture's clearing does not cover this file, so the test removes it itself.
    blocker.remove();
}

} // namespace
} // namespace tesu
