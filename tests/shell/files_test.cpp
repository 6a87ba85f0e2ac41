// Open and Save: they read and write nothing of the game, Save writes an empty file, and a
// file picked with Open is never written over.

#include "app_fixture.h"
#include "platform/profile/profile.h"
#include "platform/profile/recent_files.h"
#include "resources/resource.h"
#include "shell/looks/application_look.h"
#include "shell/main_frame.h"
#include "support/deadline.h"
#include "support/deep_folder.h"
#include "support/when_open.h"
#include "view/tesu_view.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu::test {
namespace {

// m_chooser stands for the user: openAnswers and saveAnswers hold the paths picked in the dialogs.
// With no answer queued it acts as a cancelled dialog, which several tests use to count a question
// without writing.
class FilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }

    // WriteOnly empties a file that is already there, so this also rewrites one in place. The
    // bytes reach the file when it is closed on return.
    QString MakeFile(const QString& name, const QByteArray& bytes) {
        QFile file(WorkFile(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        // The marker keeps a missing file apart from an empty one, which matters because a
        // successful Save leaves an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Issues the command and returns the text of the message box it shows, closing it.
    QString ProblemShownBy(UINT id) {
        QString text;
        // The command waits for its box, so the handler closes whatever modal window it gets, a
        // message box or not. text stays empty when it was something else.
        test::WhenOpen([&] { Frame().RunCommand(id); }, test::ActiveModal,
                       [&](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           EXPECT_NE(box, nullptr);
                           if (box != nullptr) {
                               text = box->text();
                               EXPECT_EQ(box->windowTitle(), QStringLiteral("TESU"));
                               EXPECT_EQ(box->buttons().size(), 1);
                           }
                           modal->close();
                       });
        return text;
    }
    // A game under way, and a scribble on the screen that only a full repaint removes.
    void PlayAWhile() {
        // A new game starts at turn 1, so turn 6 shows whether a command has restarted it.
        View().SetTurnState({.m_player = 2, .m_turn = 6});
        m_app->GetDocument()->m_board[7] = 0;
        CDC* dc = View().GetDC();
        dc->FillSolidRect(300, 100, 50, 50, RGB(255, 0, 0));
        View().ReleaseDC(dc);
    }
};

TEST_F(FilesTest, OpeningAReadableFileChangesNothingInTheGameAndRepaintsTheView) {
    const QString path = MakeFile(QStringLiteral("game.txt"), "precious");
    PlayAWhile();
    const auto board = m_app->GetDocument()->m_board;
    // A full repaint first wipes the red patch of PlayAWhile(), so position is the clean picture.
    // The blue patch drawn afterwards has to vanish through the repaint that Open causes.
    View().InvalidateRect(nullptr, TRUE);
    ProcessEvents();
    // A deep copy, because the surface is drawn on again below.
    const QImage position = View().Surface().copy();
    CDC* dc = View().GetDC();
    dc->FillSolidRect(10, 10, 30, 30, RGB(0, 0, 255));
    View().ReleaseDC(dc);

    m_chooser->openAnswers = {path};
    Frame().RunCommand(ID_FILE_OPEN);
    ProcessEvents();
    EXPECT_EQ(View().GetTurnState().m_turn, 6);
    EXPECT_EQ(View().GetTurnState().m_player, 2);
    EXPECT_EQ(m_app->GetDocument()->m_board, board);
    EXPECT_EQ(View().Surface(), position);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("TESU"));
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_EQ(Bytes(path), QByteArray("precious"));

    // The list is read back from the stored profile once the app has stopped, not from its memory.
    Stop(false);
    CRecentFileList stored;
    stored.ReadList(*ReadProfile());
    EXPECT_EQ(stored.Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
}

// The next Save after an Open asks for a name, so the opened file keeps its bytes.
TEST_F(FilesTest, AnOpenedFileKeepsItsBytesThroughCtrlS) {
    const QString opened = MakeFile(QStringLiteral("letter.txt"), "my own words");
    m_chooser->openAnswers = {opened};
    PressKeys(QKeySequence(QStringLiteral("Ctrl+O")));
    // No save answer is queued, so this Save is cancelled: it counts as a call and writes nothing.
    PressKeys(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(m_chooser->saveCalls, 1) << "Save asked for a name";
    EXPECT_EQ(Bytes(opened), QByteArray("my own words"));

    const QString saved = WorkFile(QStringLiteral("saved"));
    m_chooser->saveAnswers = {saved};
    PressKeys(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Bytes(saved), QByteArray());
    EXPECT_EQ(Bytes(opened), QByteArray("my own words"));

    // Save now remembers saved. Open has to drop that name: otherwise the next Ctrl+S would write
    // without asking and the count would stay at 2.
    m_chooser->openAnswers = {opened};
    PressKeys(QKeySequence(QStringLiteral("Ctrl+O")));
    PressKeys(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(m_chooser->saveCalls, 3) << "after another Open, Save asks again";
    EXPECT_EQ(Bytes(opened), QByteArray("my own words"));
}

TEST_F(FilesTest, SaveAsksOnceProposingTESUThenWritesAnEmptyFileWithoutAsking) {
    const QString path = MakeFile(QStringLiteral("board"), "old content");
    PlayAWhile();
    m_chooser->saveAnswers = {path};
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 1);
    EXPECT_EQ(m_chooser->proposedName, QStringLiteral("TESU"));
    EXPECT_EQ(Bytes(path), QByteArray());

    // Rewritten in place, so it is still the file that Save wrote; the next Save empties it again
    // and the count stays at 1.
    MakeFile(QStringLiteral("board"), "written meanwhile");
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 1) << "the same file, without asking";
    EXPECT_EQ(Bytes(path), QByteArray());
    EXPECT_EQ(View().GetTurnState().m_turn, 6);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("TESU"));
}

TEST_F(FilesTest, ASavedFileEntersTheRecentFileListAsAnOpenedOneDoes) {
    const QString opened = MakeFile(QStringLiteral("opened"), "");
    const QString saved = WorkFile(QStringLiteral("saved"));
    m_chooser->openAnswers = {opened};
    Frame().RunCommand(ID_FILE_OPEN);
    m_chooser->saveAnswers = {saved};
    Frame().RunCommand(ID_FILE_SAVE);
    // Newest first: the save came after the open.
    const QStringList expected{QFileInfo(saved).absoluteFilePath(),
                               QFileInfo(opened).absoluteFilePath()};
    EXPECT_EQ(m_app->RecentFiles().Entries(), expected);

    Stop(false);
    CRecentFileList stored;
    stored.ReadList(*ReadProfile());
    EXPECT_EQ(stored.Entries(), expected);
}

TEST_F(FilesTest, AFailedSaveDoesNotEnterTheRecentFileList) {
    // The folder is missing, so the file cannot be created. ProblemShownBy is used here just to
    // close the box.
    m_chooser->saveAnswers = {WorkFile(QStringLiteral("no-such-folder/file"))};
    ProblemShownBy(ID_FILE_SAVE);
    EXPECT_TRUE(m_app->RecentFiles().Entries().isEmpty());
}

TEST_F(FilesTest, CancellingSaveWritesNothing) {
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 1);
    // An empty name gives the work folder itself.
    EXPECT_TRUE(QDir(WorkFile(QString())).entryList(QDir::Files).isEmpty());
}

TEST_F(FilesTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", WorkFile(QStringLiteral("not-there"))},
        {"folder", WorkFile(QString())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game begins at turn 1, so 4 tells whether the failed Open started one.
        View().SetTurnState({.m_turn = 4});
        m_chooser->openAnswers = {c.path};
        const QString problem = ProblemShownBy(ID_FILE_OPEN);
        EXPECT_TRUE(problem.contains(c.path)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("開けません"))) << problem.toStdString();
        EXPECT_EQ(View().GetTurnState().m_turn, 4);
        EXPECT_TRUE(m_app->RecentFiles().Entries().isEmpty());
    }
}

TEST_F(FilesTest, AFailedWriteIsReportedAndTheNextSaveAsksAgain) {
    const QString nowhere = WorkFile(QStringLiteral("no-such-folder/file"));
    m_chooser->saveAnswers = {nowhere};
    const QString problem = ProblemShownBy(ID_FILE_SAVE);
    EXPECT_TRUE(problem.contains(nowhere)) << problem.toStdString();
    // The failed name is not kept, which is why the second Save asks again and takes the count
    // from 1 to 2.
    EXPECT_TRUE(m_app->File().SavePathName().isEmpty());
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 2);
}

// What the user picks in Save's dialog that is not a file to write.
struct NotAFile {
    const char* name;
    // Creates the object at path. It returns nothing because a failing ASSERT_EQ leaves its
    // function with a plain return.
    std::function<void(const QByteArray& path)> make;
    // The S_IFMT bits that stat() must still report afterwards. stat() follows links, so the link
    // to /dev/null counts as a character device.
    mode_t type;
};

TEST_F(FilesTest, SaveWritesOnlyToARegularFileOrANewOne) {
    const NotAFile cases[] = {
        {"a FIFO", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); },
         S_IFIFO},
        {"a link to a device",
         [](const QByteArray& p) { ASSERT_EQ(::symlink("/dev/null", p.constData()), 0); }, S_IFCHR},
        {"a folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0700), 0); },
         S_IFDIR},
    };
    for (const NotAFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WorkFile(QString::fromUtf8(c.name));
        const QByteArray name = QFile::encodeName(path);
        c.make(name);
        m_chooser->saveAnswers = {path};
        QString problem;
        {
            // Opening a FIFO for writing normally waits for a reader, and none comes here. The
            // deadline covers such a wait, and its scope ends with the command.
            const test::Deadline deadline(std::chrono::seconds(30), c.name);
            problem = ProblemShownBy(ID_FILE_SAVE);
        }
        EXPECT_EQ(problem,
                  path + QStringLiteral(" に保存できません。\n通常のファイルではありません。"));
        struct stat info {};
        ASSERT_EQ(::stat(name.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << "left as it is";
        EXPECT_TRUE(m_app->File().SavePathName().isEmpty());
        EXPECT_TRUE(m_app->RecentFiles().Entries().isEmpty());
    }
}

// The profile, or its lock, chosen in Save's dialog by another name.
struct ProfileByAnotherName {
    const char* name;
    // Given the profile, its lock and the work folder, returns the name to pick in the dialog,
    // creating a link for it where the case needs one.
    std::function<QString(const QString& profile, const QString& lock, const QString& work)> make;
};

TEST_F(FilesTest, SavingOntoTheProfileOrItsLockByAnyNameShowsABoxAndChangesNothing) {
    // Makes name a hard or symbolic link to target and returns it, so that a case can pass it
    // straight on. A hard link has no target path to follow: the device and inode numbers are what
    // show that it is the same file.
    const auto link = [](const QString& target, const QString& name, bool hard) {
        const QByteArray from = QFile::encodeName(target);
        const QByteArray to = QFile::encodeName(name);
        EXPECT_EQ(hard ? ::link(from.constData(), to.constData())
                       : ::symlink(from.constData(), to.constData()),
                  0);
        return name;
    };
    const ProfileByAnotherName cases[] = {
        {"the profile", [](const QString& p, const QString&, const QString&) { return p; }},
        {"a link to it", [&](const QString& p, const QString&,
                             const QString& w) { return link(p, w + "/soft", false); }},
        {"a hard link to it", [&](const QString& p, const QString&,
                                  const QString& w) { return link(p, w + "/hard", true); }},
        {"its lock", [](const QString&, const QString& l, const QString&) { return l; }},
        {"a link to its lock", [&](const QString&, const QString& l,
                                   const QString& w) { return link(l, w + "/lock-link", false); }},
    };
    // Gives the profile known content. A Save that got through would empty it, so the comparisons
    // below need a profile that is not empty at the start.
    StoreApplicationLook(m_app->Profile(), 216);
    const QString profile = m_app->Profile().FileName();
    const QString lock = m_app->Profile().LockFileName();
    const QByteArray profileBytes = Bytes(profile);
    const QByteArray lockBytes = Bytes(lock);
    ASSERT_FALSE(profileBytes.isEmpty());
    for (const ProfileByAnotherName& c : cases) {
        SCOPED_TRACE(c.name);
        const QString chosen = c.make(profile, lock, WorkFile({}));
        m_chooser->saveAnswers = {chosen};
        const QString problem = ProblemShownBy(ID_FILE_SAVE);
        // The message names the file as the user picked it, not the one a link leads to.
        EXPECT_EQ(problem,
                  chosen + QStringLiteral(" に保存できません。\nTESU の設定ファイルです。"));
        EXPECT_EQ(Bytes(profile), profileBytes);
        EXPECT_EQ(Bytes(lock), lockBytes);
        EXPECT_TRUE(m_app->File().SavePathName().isEmpty());
    }
    // Read afresh from the stored profile: the value put there at the top has survived all the
    // attempts.
    EXPECT_EQ(LoadApplicationLook(*ReadProfile()), 216);
}

TEST_F(FilesTest, SaveAgainWritesOnlyTheFileItSavedAndAsksWhenTheNameLeadsElsewhere) {
    const QString saved = WorkFile(QStringLiteral("saved"));
    const QString other = MakeFile(QStringLiteral("other"), "someone else's");
    m_chooser->saveAnswers = {saved};
    Frame().RunCommand(ID_FILE_SAVE);
    ASSERT_EQ(m_chooser->saveCalls, 1);
    // The name stays the same but now leads to other. Writing through the link would empty that
    // file, so Save has to notice the change and ask; with no answer queued, nothing is then
    // written.
    ASSERT_EQ(::unlink(QFile::encodeName(saved).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(other).constData(), QFile::encodeName(saved).constData()),
              0);
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 2) << "asked for a name";
    EXPECT_EQ(Bytes(other), QByteArray("someone else's"));
}

TEST_F(FilesTest, AFileDeeperThanPathMaxOpensAsAnyReadableFileDoes) {
    const QByteArray work = QFile::encodeName(QDir(WorkFile({})).absolutePath());
    // System calls refuse a path longer than PATH_MAX when given it whole, so helpers build the
    // tree here, and Open has to reach the file in some other way.
    const QByteArray folder = test::MakeDeepFolder(work, 'f');
    test::MakeIn(folder, "game", false);
    const QString path = QFile::decodeName(folder + "/game");
    m_chooser->openAnswers = {path};
    {
        // A message box would wait here for ever.
        const test::Deadline deadline(std::chrono::seconds(20), "Open");
        Frame().RunCommand(ID_FILE_OPEN);
    }
    // value(0) gives an empty string for an empty list, so a failure shows as a mismatch.
    EXPECT_EQ(m_app->RecentFiles().Entries().value(0), path);
    // Removes the top folder of the chain, whose name is 200 times the letter f, with what lies
    // below it.
    test::RemoveTree(AT_FDCWD, (work + '/' + QByteArray(200, 'f')).constData());
}

// There is no SetUp() here: the tests start the app themselves, as the file name is part of the
// start.
class CommandLineFileTest : public AppTest {};

TEST_F(CommandLineFileTest, AReadableFileStartsAnOrdinaryGame) {
    const QString path = WorkFile(QStringLiteral("named"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    Start(path);
    EXPECT_EQ(View().GetTurnState().m_turn, 1);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList{QFileInfo(path).absoluteFilePath()});
    // A file named at the start counts as opened, not as saved, so Save asks and, with no answer
    // queued, leaves the bytes alone.
    Frame().RunCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_chooser->saveCalls, 1);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("kept"));
}

// A start from the desktop has no terminal: the reason is shown in a box as well.
TEST_F(CommandLineFileTest, AFileThatCannotBeReadEndsTheStartWithTheReasonInABox) {
    // The app is made by hand and InitInstance() called directly, to see its result and the reason
    // it gives.
    m_app = std::make_unique<CTESUApp>();
    QString problem;
    QString shown;
    const QString path = WorkFile(QStringLiteral("absent"));
    test::WhenOpen([&] { EXPECT_FALSE(m_app->InitInstance(path, &problem)); }, test::ActiveModal,
                   [&](QWidget* modal) {
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       ASSERT_NE(box, nullptr);
                       shown = box->text();
                       EXPECT_EQ(box->windowTitle(), QStringLiteral("TESU"));
                       // The main window exists by now but must not be on screen behind the box.
                       EXPECT_FALSE(m_app->GetMainFrame()->isVisible());
                       modal->close();
                   });
    EXPECT_EQ(shown, DescribeUnreadableFile(path));
    EXPECT_EQ(problem, shown);
    EXPECT_FALSE(m_app->GetMainFrame()->isVisible());
}

} // namespace
} // namespace tesu::test
