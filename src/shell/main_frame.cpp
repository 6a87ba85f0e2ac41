#include "shell/main_frame.h"

#include "platform/lock_keys.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "platform/user_images.h"
#include "resources/accelerators.h"
#include "resources/resource.h"
#include "resources/toolbar.h"
#include "shell/accelerator_keys.h"
#include "shell/command_actions.h"
#include "shell/command_text.h"
#include "shell/command_tool_bar.h"
#include "shell/customize_dialog.h"
#include "shell/frame_status_bar.h"
#include "shell/menu_bar_builder.h"
#include "shell/quick_customizer.h"
#include "shell/tesu_app.h"
#include "shell/tool_bar_set.h"
#include "shell/tool_button_prompts.h"
#include "shell/workspace_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace tesu {

namespace {

const char* const kFollowedProperty = "tesuFollowed";

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool IsLookId(UINT id) {
    return id >= ID_VIEW_APPLOOK_FIRST && id <= ID_VIEW_APPLOOK_LAST;
}

} // namespace

CMainFrame::CMainFrame(CTESUApp& app)
    : m_app(app), m_actions(new CommandActions(
                      m_router, [this](UINT id) { RunCommand(id); }, this)),
      m_toolBars(new ToolBarSet(*this, *m_actions)) {
    m_app.m_appLook = static_cast<UINT>(LoadApplicationLook(m_app.Profile()));
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
}

void CMainFrame::SetCommandTargets(std::vector<CCmdTarget*> targets) {
    m_router.SetTargets(std::move(targets));
}

BOOL CMainFrame::LoadFrame(CView& view) {
    PreCreateWindow();
    if (OnCreate() != 0)
        return FALSE;
    if (!view.Create(this))
        return FALSE;
    m_view = &view;
    setCentralWidget(view.GetSafeWidget());
    view.GetSafeWidget()->setFocus();
    InstallAccelerators(*this, AcceleratorTable(), [this](UINT id) { RunCommand(id); });
    const bool placementRestored = LoadState();
    for (CommandToolBar* bar : m_toolBars->Bars()) {
        if (m_toolBars->IsUserToolBar(bar->BarId()))
            bar->EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));
    }
    FollowBarsFromNowOn(placementRestored);
    UpdateCommandStates();
    return TRUE;
}

// The document's title never joins the window title.
void CMainFrame::PreCreateWindow() {
    setWindowTitle(LoadString(IDR_DOCUMENT_TEMPLATE).section(QLatin1Char('\n'), 0, 0));
    setObjectName(QStringLiteral("MainFrame"));
}

int CMainFrame::OnCreate() {
    const MenuTemplate* menu = FindMenuResource(IDR_MAINFRAME);
    if (menu == nullptr)
        return -1;
    menuBar()->setObjectName(QStringLiteral("MenuBar%1").arg(AFX_IDW_MENUBAR));
    for (QMenu* popup : BuildMenuBar(*menuBar(), *menu, *m_actions))
        FollowMenu(popup);

    m_wndStatusBar = new FrameStatusBar(this);
    m_wndStatusBar->SetIndicators({ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
    setStatusBar(m_wndStatusBar);

    m_quickCustomizer = new QuickCustomizer(*m_toolBars, this);
    m_buttonPrompts = new ToolButtonPrompts(*m_wndStatusBar, this);
    connect(m_toolBars, &ToolBarSet::ButtonMade, this, [this](QToolButton* button, UINT id) {
        m_buttonPrompts->Follow(button, id);
        m_quickCustomizer->Follow(button);
    });
    m_toolBars->CollectCommands(*menu, ToolBarButtons(), LoadString(IDS_TOOLBAR_STANDARD));
    m_wndToolBar = m_toolBars->CreateStandardBar(AFX_IDW_TOOLBAR, LoadString(IDS_TOOLBAR_STANDARD),
                                                 ToolBarButtons());
    m_wndToolBar->EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));
    m_toolBars->InitUserToolbars(ID_VIEW_USER_TOOLBAR1, ID_VIEW_USER_TOOLBAR10);
    connect(m_toolBars, &ToolBarSet::BarsChanged, this, [this] {
        UpdateCommandStates();
        QTimer::singleShot(0, this, [this] { FollowBars(); });
    });

    // Bars dock on any side, and animate into place as they are dragged.
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    OnSelectLook(m_app.m_appLook);

    if (!m_toolBars->HasUserImages()) {
        if (auto strip = LoadUserImages(QDir::current().filePath(QStringLiteral("UserImages.bmp"))))
            m_toolBars->SetUserImages(*strip);
    }

    // Only what no single widget sees goes through the whole application: a key press in any
    // window may change a lock key, and the view's context menu is made by the platform.
    qApp->installEventFilter(this);
    RefreshLockKeys();
    return 0;
}

bool CMainFrame::LoadState() {
    m_app.PreLoadState();
    const WorkspaceState state = LoadWorkspaceState(m_app.Profile());
    m_toolBars->ApplyLayouts(state.toolBars);
    if (!state.bars.isEmpty())
        restoreState(state.bars, kBarStateVersion);
    // restoreGeometry moves a placement that lies off the screens back onto one.
    return !state.placement.isEmpty() && restoreGeometry(state.placement);
}

// From now on the frame follows its bars. A restored placement gives the view its size; the
// bars take theirs from the style, which has not polished them yet.
void CMainFrame::FollowBarsFromNowOn(bool placementRestored) {
    ensurePolished();
    m_barsExtent = BarsExtent();
    const QSize preferred = m_view->GetSafeWidget()->sizeHint();
    m_viewSize = placementRestored ? (size() - m_barsExtent).expandedTo(preferred) : preferred;
    FitFrame();
}

// What the menu bar, the docked tool bars and the status bar add around the view.
QSize CMainFrame::BarsExtent() const {
    return sizeHint() - m_view->GetSafeWidget()->sizeHint();
}

// Bars that were docked, moved, floated, shown, hidden, added or removed, or that a look
// drew larger or smaller: the frame grows or shrinks with them, so that the view keeps its
// size. Returns whether the bars had changed. While a bar is being dragged the frame keeps its
// size: Qt lays the frame out again only once the bar is dropped.
bool CMainFrame::FollowBars() {
    if (m_view == nullptr || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    const QSize extent = BarsExtent();
    if (extent == m_barsExtent)
        return false;
    m_barsExtent = extent;
    FitFrame();
    return true;
}

// The frame's size for the view's, within the screen where it can be.
void CMainFrame::FitFrame() {
    if (isMaximized() || isFullScreen())
        return;
    const QSize wanted = (m_viewSize + m_barsExtent).expandedTo(minimumSizeHint());
    if (wanted == size())
        return;
    const QScreen* screen = this->screen();
    if (screen != nullptr && isVisible()) {
        const QRect available = screen->availableGeometry();
        const QSize decoration = frameGeometry().size() - size();
        QRect frame(frameGeometry().topLeft(), wanted + decoration);
        if (frame.right() > available.right())
            frame.moveRight(available.right());
        if (frame.bottom() > available.bottom())
            frame.moveBottom(available.bottom());
        if (frame.left() < available.left())
            frame.moveLeft(available.left());
        if (frame.top() < available.top())
            frame.moveTop(available.top());
        if (frame.topLeft() != frameGeometry().topLeft())
            move(frame.topLeft());
    }
    resize(wanted);
}

void CMainFrame::StoreWorkspaceState() {
    tesu::StoreWorkspaceState(m_app.Profile(),
                              {saveGeometry(), saveState(kBarStateVersion), m_toolBars->Layouts()});
}

// Nobody waits for a closing window: its state may wait longer for the profile's lock.
void CMainFrame::closeEvent(QCloseEvent* event) {
    m_app.Profile().WaitLongerForTheLock();
    StoreWorkspaceState();
    if (m_customizeDialog != nullptr)
        m_customizeDialog->close();
    event->accept();
}

bool CMainFrame::RunCommand(UINT id) {
    const bool ran = m_router.Execute(id);
    UpdateCommandStates();
    return ran;
}

void CMainFrame::UpdateCommandStates() {
    m_actions->UpdateStates();
}

BOOL CMainFrame::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (IsLookId(id)) {
        if (ui != nullptr)
            OnUpdateSelectLook(ui);
        else
            OnSelectLook(id);
        return TRUE;
    }
    if (id == ID_VIEW_CUSTOMIZE) {
        if (ui != nullptr)
            ui->Enable(TRUE);
        else
            OnCustomizeBars();
        return TRUE;
    }
    return FALSE;
}

void CMainFrame::OnSelectLook(UINT id) {
    const WaitCursor wait;
    m_app.m_appLook = id;
    const LookChoice choice = ChooseLook(id);
    if (choice.colour)
        m_office2007Colour = *choice.colour;
    SetDefaultManager(LookOf(choice.manager, m_office2007Colour));
    // The bars settle into their new sizes over a few layout passes.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout()->activate();
        if (!FollowBars())
            break;
    }
    // Frame, bars and view repaint at once. The view's pixels do not depend on the look;
    // like any repaint of it, this one shows the position without selection frames.
    if (isVisible()) {
        menuBar()->repaint();
        for (CommandToolBar* bar : m_toolBars->Bars())
            bar->repaint();
        m_wndStatusBar->repaint();
        if (m_view != nullptr) {
            m_view->InvalidateRect(nullptr, TRUE);
            m_view->UpdateWindow();
        }
    }
    StoreApplicationLook(m_app.Profile(), static_cast<int>(m_app.m_appLook));
}

void CMainFrame::OnUpdateSelectLook(CCmdUI* ui) const {
    ui->Enable(TRUE);
    ui->SetRadio(m_app.m_appLook == ui->m_nID);
}

void CMainFrame::OnCustomizeBars() {
    if (m_customizeDialog == nullptr) {
        m_customizeDialog = new CustomizeDialog(*this, *m_toolBars);
        m_customizeDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_customizeDialog->show();
    m_customizeDialog->raise();
    m_customizeDialog->activateWindow();
}

CustomizeDialog* CMainFrame::OpenCustomizeDialog() const {
    return m_customizeDialog.data();
}

CommandToolBar* CMainFrame::OnUserToolBarCreated(const QString& title) {
    CommandToolBar* bar = m_toolBars->CreateUserToolBar(title);
    if (bar != nullptr)
        bar->EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));
    return bar;
}

QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    for (CommandToolBar* bar : m_toolBars->Bars())
        menu->addAction(bar->toggleViewAction());
    menu->addSeparator();
    menu->addAction(m_actions->Create(ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE), menu));
    FollowMenu(menu);
    return menu;
}

// A menu's items get their states before it shows, and the status bar shows the prompt of
// the item under the pointer.
void CMainFrame::FollowMenu(QMenu* menu) {
    if (menu->property(kFollowedProperty).toBool())
        return;
    menu->setProperty(kFollowedProperty, true);
    connect(menu, &QMenu::aboutToShow, this,
            [this, menu] { m_actions->UpdateStates(menu->actions()); });
    connect(menu, &QMenu::hovered, this,
            [this](QAction* action) { ShowPrompt(CommandActions::IdOf(action)); });
    connect(menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdleMessageWhenMenusClose);
}

void CMainFrame::ShowPrompt(UINT id) {
    m_wndStatusBar->SetMessageText(LoadCommandText(id).prompt);
}

// A closing submenu leaves its parent open; the idle message returns once no menu is open.
void CMainFrame::ShowIdleMessageWhenMenusClose() {
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget() == nullptr)
            m_wndStatusBar->SetIdleMessage();
    });
}

void CMainFrame::RefreshLockKeys() {
    m_wndStatusBar->ShowLockKeys(ReadLockKeys());
}

bool CMainFrame::event(QEvent* event) {
    // Our own status-bar panes show the prompts; Qt's tips would hide the message pane.
    if (event->type() == QEvent::StatusTip)
        return true;
    if (event->type() == QEvent::WindowActivate) {
        RefreshLockKeys();
        UpdateCommandStates();
    }
    const bool handled = QMainWindow::event(event);
    // The layout has taken the request in by now.
    if (event->type() == QEvent::LayoutRequest)
        FollowBars();
    return handled;
}

// A frame resized with the same bars, by the user or the window manager, gives the view the
// size it keeps from then on: the size the layout gives it, which it may not have taken yet.
void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_view != nullptr && QGuiApplication::mouseButtons() == Qt::NoButton && !FollowBars() &&
        !isMaximized() && !isFullScreen())
        m_viewSize = size() - m_barsExtent;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_wndStatusBar->ShowLockKeys(ReadLockKeys(*static_cast<QKeyEvent*>(event)));
        break;
    case QEvent::Show:
        // The context menu of the view is made by the platform; its items carry their ids.
        // Menus of other windows, such as a text field's in the customize dialog, are theirs.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr &&
                                                        menu->parentWidget() != nullptr &&
                                                        menu->parentWidget()->window() == this) {
            FollowMenu(menu);
            m_actions->UpdateStates(menu->actions());
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tesu
