// The real file dialogs: where they start, and that what they say is Japanese whatever the
// locale, their questions and Qt's error reasons included.

#include "app_fixture.h"
#include "platform/profile/recent_files.h"
#include "resources/resource.h"
#include "shell/files/document_file.h"
#include "shell/main_frame.h"
#include "support/deadline.h"
#include "support/when_open.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu::test {
namespace {

// Three Latin letters in a row make an English word; "OK" and mnemonics such as "(&N)" pass.
QStringList EnglishWords(const QString& text) {
    // "Save As (&A)" gives just "Save": "As" and the mnemonic are too short. The pattern is
    // compiled once for all calls.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// Every label, button text and button tip the user can see in window, except combo boxes,
// which show folder and file names.
QStringList EnglishWordsShownIn(const QWidget* window) {
    QStringList words;
    // isVisible() needs the window on screen, so this has to be called while the dialog is open.
    // Hidden children are passed over.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible())
            words << EnglishWords(label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible())
            words << EnglishWords(button->text()) << EnglishWords(button->toolTip());
    return words;
}

// Two choosers are in play: m_chooser of the base class gives scripted answers to the app's own
// commands, while m_dialogs opens the real dialogs and is built on the app's recent files. A test
// can fill that list through the first and look at the effect in the second.
class FileDialogsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
        m_dialogs = std::make_unique<DialogFileChooser>(m_app->RecentFiles());
    }
    // Opens the Open dialog and hands it to inspect, which must close it.
    void WithOpenDialog(const std::function<void(QFileDialog*)>& inspect) {
        // inspect runs while ChooseFileToOpen still waits for an answer. The reject() after it
        // ends that wait even when a failed assertion has left inspect early.
        test::WhenOpen([&] { m_dialogs->ChooseFileToOpen(&Frame()); }, test::ActiveModal,
                       [&](QWidget* modal) {
                           auto* dialog = qobject_cast<QFileDialog*>(modal);
                           ASSERT_NE(dialog, nullptr);
                           inspect(dialog);
                           dialog->reject();
                       });
    }

    std::unique_ptr<DialogFileChooser> m_dialogs;
};

TEST(DialogStartFolder, IsTheNewestRecentFilesFolderWhileItExistsElseHome) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString gone = folder.filePath(QStringLiteral("gone"));
    // Only the first entry counts: in the last case its folder is gone and the answer is home, not
    // the folder of the second entry.
    const struct {
        const char* name;
        QStringList recent;
        QString expected;
    } cases[] = {
        {"no recent file", {}, QDir::homePath()},
        {"newest first", {folder.filePath(QStringLiteral("a.txt")), "/usr/share/x"}, folder.path()},
        {"the file itself may be gone",
         {folder.filePath(QStringLiteral("missing"))},
         folder.path()},
        {"its folder is gone", {gone + QStringLiteral("/b.txt"), "/usr/share/x"}, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogStartFolder(c.recent), c.expected);
    }
}

TEST_F(FileDialogsTest, OpenStartsInTheFolderOfTheNewestRecentFile) {
    QFile file(WorkFile(QStringLiteral("recent.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The scripted chooser picks the file, and opening it puts it at the head of the recent files.
    m_chooser->openAnswers = {file.fileName()};
    Frame().RunCommand(ID_FILE_OPEN);
    // Moves the current folder away, so that a dialog which merely starts there fails the test.
    QDir::setCurrent(QDir::rootPath());
    WithOpenDialog([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), QFileInfo(file).absolutePath());
    });
}

TEST_F(FileDialogsTest, TheOpenDialogSpeaksJapanese) {
    WithOpenDialog([](QFileDialog* dialog) {
        const QStringList english = EnglishWordsShownIn(dialog);
        EXPECT_TRUE(english.isEmpty()) << english.join(' ').toStdString();
        const QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)
                        ->text()
                        .startsWith(QStringLiteral("キャンセル")));
    });
}

TEST_F(FileDialogsTest, TheReplaceQuestionAndItsAnswersAreJapanese) {
    // The name is all digits, so that it adds no English word should the question quote it.
    QFile existing(WorkFile(QStringLiteral("123")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Stays as it is, and fails the check at the end, if the question never comes up.
    QStringList english{QStringLiteral("<no question>")};
    QStringList answers;
    test::WhenOpen(
        [&] { m_dialogs->ChooseFileToSave(&Frame(), existing.fileName()); }, test::ActiveModal,
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // QFileDialog::accept() is protected, so it is called through QDialog; being virtual,
            // it still runs the file dialog's version, which asks before replacing. The inner
            // WhenOpen answers that question while the file dialog stays open.
            test::WhenOpen([&] { static_cast<QDialog*>(dialog)->accept(); }, test::ActiveModal,
                           [&](QWidget* question) {
                               auto* box = qobject_cast<QMessageBox*>(question);
                               ASSERT_NE(box, nullptr);
                               english = EnglishWords(box->text()) + EnglishWordsShownIn(box);
                               for (const QAbstractButton* button : box->buttons())
                                   answers << button->text();
                               // Refusing leaves the file dialog open, hence its own reject()
                               // below.
                               box->reject();
                           });
            dialog->reject();
        });
    EXPECT_TRUE(english.isEmpty()) << english.join(' ').toStdString();
    EXPECT_EQ(answers.size(), 2);
    EXPECT_TRUE(answers.join(' ').contains(QStringLiteral("はい")))
        << answers.join(' ').toStdString();
}

TEST_F(FileDialogsTest, QtsReasonForAFailedSaveIsJapanese) {
    QString problem;
    ASSERT_FALSE(
        DocumentFile::OnSaveDocument(WorkFile(QStringLiteral("no-folder/file")), &problem));
    // Takes what follows the first line break. The line before it holds the path, whose Latin
    // letters would count as English words.
    const QString reason = problem.section(QLatin1Char('\n'), 1);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(EnglishWords(reason).isEmpty()) << reason.toStdString();
}

// Qt's own settings file beside TESU's, where the file dialog would keep its state.
TEST_F(FileDialogsTest, NeitherAFifoNorAHeldLockAtQtsOwnSettingsBlocksTheDialog) {
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/QtProject.conf");
    const QByteArray name = QFile::encodeName(shared);
    ::unlink(name.constData());
    // Opening a FIFO to read waits until someone writes, so a dialog that opened these settings
    // that way would hang. mkfifo() fails on an existing name, hence the unlink() before it.
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    // QSettings locks its file under this name. Held here, the lock would keep a dialog waiting
    // that tried to take it.
    QLockFile held(shared + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    {
        const test::Deadline deadline(std::chrono::seconds(20), "the dialog");
        // The second round covers a dialog opened after another has closed, when state would have
        // been kept.
        for (int round = 0; round < 2; ++round)
            WithOpenDialog([](QFileDialog*) {});
    }
    struct stat info {};
    // stat() does not open the FIFO and so cannot block on it.
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it is";
    ::unlink(name.constData());
}

} // namespace
} // namespace tesu::test
