/*
 * Runs the application inside a test and works it through mouse and key events. SetUp clears the
 * stored profile and moves to a temporary folder, Start builds the application and waits for its
 * window to become active, and Stop, called by the test or by TearDown, takes it down. The helpers
 * for the frame, view, menus and tool bar need a started application. A fake chooser stands in for
 * the file dialogs and answers from lists that the test fills.
 */
#include "app_fixture.h"

#include "platform/profile/profile.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/main_frame.h"
#include "support/when_open.h"
#include "view/tesu_view.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>

namespace tesu::test {

// Hands out the prepared answers in order and an empty name once they run out, counting each call.
QString FakeFileChooser::ChooseFileToOpen(QWidget*) {
    ++openCalls;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakeFileChooser::ChooseFileToSave(QWidget*, const QString& proposed) {
    ++saveCalls;
    proposedName = proposed;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void CloseMenus() {
    // Asks again after each close, because menus stack: closing a submenu can leave its parent as
    // the active popup.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void ProcessEvents() {
    // Handling one event can post others, so a few rounds give those a turn as well.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Requires XDG_CONFIG_HOME to point to a folder meant for tests, since SetUp deletes this one with
// all it holds. The last part must stay equal to the first name passed to CProfile in ReadProfile.
QString AppTest::ProfileFolder() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/") +
           QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション");
}

void AppTest::SetUp() {
    QDir(ProfileFolder()).removeRecursively();
    ASSERT_TRUE(m_workDir.isValid());
    m_work = QDir(m_workDir.path());
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_work.path());
    // Closing the last window would by default ask the event loop to quit, while here the process
    // goes on to further tests.
    QApplication::setQuitOnLastWindowClosed(false);
}

void AppTest::TearDown() {
    // Stop leaves m_app null, so a test that has already stopped the application is not stopped
    // twice.
    if (m_app != nullptr)
        Stop(false);
    QDir::setCurrent(m_previousDir);
    QApplication::setQuitOnLastWindowClosed(true);
}

void AppTest::Start(const QString& fileToOpen) {
    m_app = std::make_unique<CTESUApp>();
    auto chooser = std::make_unique<FakeFileChooser>();
    // Taken before the move below, which hands ownership to the application; Stop clears this
    // pointer together with the application.
    m_chooser = chooser.get();
    m_app->SetFileChooser(std::move(chooser));
    QString problem;
    ASSERT_TRUE(m_app->InitInstance(fileToOpen, &problem)) << problem.toStdString();
    Frame().activateWindow();
    // Clicks and keys sent to a window not yet shown and active could be lost, so Start waits for
    // both.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ProcessEvents();
}

void AppTest::Stop(bool closeWindow) {
    if (closeWindow)
        Frame().close();
    m_app->ExitInstance(0);
    m_app.reset();
    m_chooser = nullptr;
    ProcessEvents();
}

CMainFrame& AppTest::Frame() const {
    return *m_app->GetMainFrame();
}
CTESUView& AppTest::View() const {
    return *m_app->GetView();
}
QWidget* AppTest::ViewWidget() const {
    return View().GetSafeWidget();
}

std::unique_ptr<CProfile> AppTest::ReadProfile() const {
    return std::make_unique<CProfile>(
        QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション"),
        QStringLiteral("TESU"));
}

// Clicks its way down the path, which must not be empty: the first entry is a title in the menu
// bar, each later one a submenu of the menu before. Returns the last menu, open, or null after
// recording a failure; ClickItem then fails on the null.
QMenu* AppTest::OpenMenu(const QStringList& path) {
    QMenuBar* bar = Frame().menuBar();
    QAction* top = FindAction(bar->actions(), path.front());
    if (top == nullptr || top->menu() == nullptr) {
        ADD_FAILURE() << "no menu " << path.front().toStdString();
        return nullptr;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        ADD_FAILURE() << "menu did not open: " << path.front().toStdString();
        return nullptr;
    }
    for (qsizetype i = 1; i < path.size(); ++i) {
        QAction* item = FindAction(menu->actions(), path[i]);
        if (item == nullptr || item->menu() == nullptr) {
            ADD_FAILURE() << "no submenu " << path[i].toStdString();
            return nullptr;
        }
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QMenu* sub = item->menu();
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); })) {
            ADD_FAILURE() << "submenu did not open: " << path[i].toStdString();
            return nullptr;
        }
        menu = sub;
    }
    return menu;
}

void AppTest::ClickItem(QMenu* menu, const QString& text) {
    ASSERT_NE(menu, nullptr);
    QAction* item = FindAction(menu->actions(), text);
    ASSERT_NE(item, nullptr) << "no item " << text.toStdString();
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
}

void AppTest::ChooseMenuItem(const QStringList& path, const QString& item) {
    ClickItem(OpenMenu(path), item);
}

QToolButton* AppTest::ToolButton(UINT id) const {
    const CommandToolBar* bar = Frame().ToolBar();
    // Looks the id up in the list of buttons and fetches the widget by the same index, so ButtonAt
    // has to count as that list does.
    for (int i = 0; i < static_cast<int>(bar->Buttons().size()); ++i) {
        if (bar->Buttons()[static_cast<std::size_t>(i)].id == id)
            return bar->ButtonAt(i);
    }
    return nullptr;
}

void AppTest::ClickToolButton(UINT id) {
    QToolButton* button = ToolButton(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

void AppTest::PressKeys(const QKeySequence& keys) {
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // Keys go to the widget that has the focus, as from a keyboard, or to the frame when none has
    // it.
    QTest::keySequence(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Frame(), keys);
}

void AppTest::WithContextMenu(const std::function<void(QMenu*)>& choose) {
    test::WhenOpen(
        [this] { QTest::mouseClick(ViewWidget(), Qt::RightButton, {}, QPoint(500, 250)); },
        test::ActivePopup, [&choose](QWidget* menu) { choose(static_cast<QMenu*>(menu)); });
}

int AppTest::RunUntilQuit() {
    // Ends the event loop after ten seconds, so that a test whose quit never comes does not hang.
    // The timer is local and cannot fire into a later loop once Run has returned.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(std::chrono::seconds(10));
    return m_app->Run();
}

} // namespace tesu::test
