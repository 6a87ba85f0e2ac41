#pragma once

// The whole application on the offscreen platform, with an empty profile, a working folder of
// its own and a file chooser that answers in place of the file dialogs. Helpers act as a
// person does: they open menus, click buttons and press keys.

#include "shell/files/file_chooser.h"
#include "shell/tesu_app.h"

#include <QDir>
#include <QKeySequence>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace tesu {
class CMainFrame;
class CProfile;
class CTESUView;
} // namespace tesu

namespace tesu::test {

class FakeFileChooser : public FileChooser {
public:
    QString ChooseFileToOpen(QWidget*) override;
    QString ChooseFileToSave(QWidget*, const QString& proposedName) override;

    QStringList openAnswers; // answered in turn; empty answers cancel
    QStringList saveAnswers;
    int openCalls = 0;
    int saveCalls = 0;
    QString proposedName;
};

class AppTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts the application as the program does; the profile is what earlier starts left.
    void Start(const QString& fileToOpen = {});
    // Ends it as the program's end does: the frame closes (storing the workspace) or not.
    void Stop(bool closeWindow);

    CMainFrame& Frame() const;
    CTESUView& View() const;
    QWidget* ViewWidget() const;
    // A fresh look at the profile file, as the next start would see it.
    std::unique_ptr<CProfile> ReadProfile() const;
    static QString ProfileFolder();
    QString WorkFile(const QString& name) const { return m_work.filePath(name); }

    // Opens the menu bar's menu, then the submenus, by their texts, as clicks do; the last
    // menu opened stays open.
    QMenu* OpenMenu(const QStringList& path);
    // Clicks the item with that text in an open menu.
    static void ClickItem(QMenu* menu, const QString& text);
    void ChooseMenuItem(const QStringList& path, const QString& item);
    QToolButton* ToolButton(UINT id) const;
    void ClickToolButton(UINT id);
    // Presses keys with the frame active.
    void PressKeys(const QKeySequence& keys);
    // Opens the view's context menu with the right button and lets choose act on it.
    void WithContextMenu(const std::function<void(QMenu*)>& choose);
    // Runs the message loop as the program does; the exit code, or -1 if it had to be stopped.
    int RunUntilQuit();

    std::unique_ptr<CTESUApp> m_app;
    FakeFileChooser* m_chooser = nullptr;

private:
    QTemporaryDir m_workDir;
    QDir m_work;
    QString m_previousDir;
};

// Finds the action with that text among actions; null if there is none.
QAction* FindAction(const QList<QAction*>& actions, const QString& text);
// Closes every open menu.
void CloseMenus();
// Lets queued events and paints happen.
void ProcessEvents();

} // namespace tesu::test
