// Open and Save through the real file dialogs, typed into with real keys: where the dialogs
// start and what enters the recent-file list.

#include "support/screen_waits.h"
#include "x11_session.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tesu::test {
namespace {

const QString kOrganization =
    QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション");

class FilesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_x.Running()) << "Xvfb did not start";
        for (const QTemporaryDir* dir : {&m_home, &m_workingFolder, &m_recentFolder})
            ASSERT_TRUE(dir->isValid());
        m_x.SetProgramEnvironment(QStringLiteral("HOME"), m_home.path());
        m_x.SetWorkingDirectory(m_workingFolder.path());
    }

    QSettings Profile() {
        return QSettings(m_x.ConfigHome() + '/' + kOrganization + QStringLiteral("/TESU.conf"),
                         QSettings::IniFormat);
    }
    QStringList RecentFiles() {
        QSettings profile = Profile();
        QStringList files;
        for (int i = 1; i <= 4; ++i)
            files << profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        while (!files.isEmpty() && files.last().isEmpty())
            files.removeLast();
        return files;
    }
    static QString MakeFile(const QTemporaryDir& dir, const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    // Types name into the dialog that has just opened, replacing its proposal, and accepts it.
    void AnswerDialog(const QString& title, const QString& name) {
        QStringList dialog;
        ASSERT_TRUE(m_x.WaitForWindows(1, &dialog, '^' + title + '$'));
        ASSERT_TRUE(m_x.XDoTool({"windowfocus", "--sync", dialog.front()}));
        ASSERT_TRUE(m_x.XDoTool({"key", "ctrl+a"}));
        ASSERT_TRUE(m_x.XDoTool({"type", name}));
        ASSERT_TRUE(m_x.XDoTool({"key", "Return"}));
        ASSERT_TRUE(m_x.WaitForWindows(0, nullptr, '^' + title + '$')) << "the dialog stayed open";
    }
    void CloseProgram() {
        ASSERT_TRUE(m_x.CloseWindowLikeAWindowManager());
        ASSERT_EQ(m_x.WaitForExit(), 0);
    }

    X11Session m_x;
    QTemporaryDir m_home;
    QTemporaryDir m_workingFolder;
    QTemporaryDir m_recentFolder;
};

TEST_F(FilesWindowTest, SaveStartsInTheNewestRecentFilesFolderAndTheSavedFileEntersTheList) {
    const QString old = MakeFile(m_recentFolder, QStringLiteral("old.txt"));
    Profile().setValue(QStringLiteral("Recent File List/File1"), old);
    ASSERT_TRUE(m_x.StartProgram());
    m_x.Key(QStringLiteral("ctrl+s"));
    AnswerDialog(QStringLiteral("名前を付けて保存"), QStringLiteral("saved.txt"));
    // The file is written once the dialog has gone; it is surely there when the program ends.
    CloseProgram();
    const QString saved = m_recentFolder.filePath(QStringLiteral("saved.txt"));
    // The file is written once the dialog has gone.
    EXPECT_TRUE(WaitUntil(m_x.StepDeadline(), [&saved] { return QFile::exists(saved); }));
    EXPECT_EQ(RecentFiles(), (QStringList{saved, old}));
}

// The working folder holds a file of the same name, which must not be the one opened.
TEST_F(FilesWindowTest, WithoutRecentFilesOpenStartsInTheHomeFolder) {
    const QString inHome = MakeFile(m_home, QStringLiteral("here.txt"));
    MakeFile(m_workingFolder, QStringLiteral("here.txt"));
    ASSERT_TRUE(m_x.StartProgram());
    m_x.Key(QStringLiteral("ctrl+o"));
    AnswerDialog(QStringLiteral("開く"), QStringLiteral("here.txt"));
    CloseProgram();
    EXPECT_EQ(RecentFiles(), QStringList{inHome});
}

} // namespace
} // namespace tesu::test
