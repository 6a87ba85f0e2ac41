#include "shell/main_frame.h"

#include "platform/draw/user_images.h"
#include "platform/profile/profile.h"
#include "platform/resource/resource.h"
#include "platform/window/lock_keys.h"
#include "resources/accelerators.h"
#include "resources/resource.h"
#include "resources/toolbar.h"
#include "shell/bars/command_tool_bar.h"
#include "shell/bars/customize_dialog.h"
#include "shell/bars/frame_status_bar.h"
#include "shell/bars/quick_customizer.h"
#include "shell/bars/tool_bar_set.h"
#include "shell/bars/tool_button_prompts.h"
#include "shell/commands/accelerator_keys.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_text.h"
#include "shell/commands/menu_bar_builder.h"
#include "shell/focus_keeper.h"
#include "shell/frame_owner.h"
#include "shell/looks/application_look.h"
#include "shell/view_size_keeper.h"
#include "shell/workspace/workspace_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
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

} // namespace

CMainFrame::CMainFrame(FrameOwner& owner)
    : m_owner(owner), m_actions(new CommandActions(
                          m_router, [this](UINT id) { RunCommand(id); }, this)),
      m_toolBars(new ToolBarSet(*this, *m_actions)) {
    m_owner.SetAppLook(static_cast<UINT>(LoadApplicationLook(m_owner.Profile())));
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
    m_focusKeeper = new FocusKeeper(*this, *view.GetSafeWidget());
    InstallAccelerators(*this, AcceleratorTable(), [this](UINT id) { RunCommand(id); });
    const bool placementRestored = LoadState();
    for (CommandToolBar* bar : m_toolBars->Bars()) {
        if (m_toolBars->IsUserToolBar(bar->BarId()))
            AddCustomizeButton(*bar);
    }
    m_viewSize = std::make_unique<ViewSizeKeeper>(*this, *view.GetSafeWidget(), placementRestored);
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
    m_lockKeys = std::make_unique<LockKeyWatch>(
        [this](const LockKeyState& state) { m_wndStatusBar->ShowLockKeys(state); });

    m_quickCustomizer = new QuickCustomizer(*m_toolBars, this);
    m_buttonPrompts = new ToolButtonPrompts(*m_wndStatusBar, this);
    connect(m_toolBars, &ToolBarSet::ButtonMade, this, [this](QToolButton* button, UINT id) {
        m_buttonPrompts->Follow(button, id);
        m_quickCustomizer->Follow(button);
    });
    m_toolBars->CollectCommands(*menu, ToolBarButtons(), LoadString(IDS_TOOLBAR_STANDARD));
    m_wndToolBar = m_toolBars->CreateStandardBar(AFX_IDW_TOOLBAR, LoadString(IDS_TOOLBAR_STANDARD),
                                                 ToolBarButtons());
    AddCustomizeButton(*m_wndToolBar);
    m_toolBars->InitUserToolbars(ID_VIEW_USER_TOOLBAR1, ID_VIEW_USER_TOOLBAR10);
    connect(m_toolBars, &ToolBarSet::BarsChanged, this, [this] {
        UpdateCommandStates();
        QTimer::singleShot(0, this, [this] { FollowBars(); });
    });

    // Bars dock on any side, and animate into place as they are dragged.
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    OnSelectLook(m_owner.AppLook());

    if (!m_toolBars->HasUserImages()) {
        if (auto strip = LoadUserImages(QDir::current().filePath(QStringLiteral("UserImages.bmp"))))
            m_toolBars->SetUserImages(*strip);
    }

    // Only what no single widget sees goes through the whole application: a key press in any
    // window may change a lock key, the view's context menu is made by the platform, and the
    // board takes the keys back when any of the frame's menus or dialogs closes.
    qApp->installEventFilter(this);
    RefreshLockKeys();
    return 0;
}

bool CMainFrame::LoadState() {
    m_owner.PreLoadState();
    const WorkspaceState state = LoadWorkspaceState(m_owner.Profile());
    m_toolBars->ApplyLayouts(state.toolBars);
    if (!state.bars.isEmpty())
        restoreState(state.bars, kBarStateVersion);
    // restoreGeometry moves a placement that lies off the screens back onto one.
    return !state.placement.isEmpty() && restoreGeometry(state.placement);
}

// Bars that changed, when there is a view to keep the size of; returns whether they had.
bool CMainFrame::FollowBars() {
    return m_viewSize != nullptr && m_viewSize->FollowBars();
}

WorkspaceState CMainFrame::LastWorkspaceState() const {
    if (m_closedState && !isVisible())
        return *m_closedState;
    return {saveGeometry(), saveState(kBarStateVersion), m_toolBars->Layouts()};
}

// The state is taken as the window shows it, then the window goes at once; the program's end
// stores the state, with whatever else it writes, however long the profile's lock takes.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (isVisible())
        m_closedState = LastWorkspaceState();
    if (m_customizeDialog != nullptr)
        m_customizeDialog->close();
    hide();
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
    static constexpr CommandRow<CMainFrame> kRows[] = {
        {ID_VIEW_APPLOOK_FIRST, ID_VIEW_APPLOOK_LAST, &CMainFrame::OnSelectLook,
         &CMainFrame::OnUpdateSelectLook},
        {ID_VIEW_CUSTOMIZE, &CMainFrame::OnCustomizeBars},
    };
    return OfferCommand(*this, kRows, id, ui);
}

void CMainFrame::OnSelectLook(UINT id) {
    const WaitCursor wait;
    m_owner.SetAppLook(id);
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
    StoreApplicationLook(m_owner.Profile(), static_cast<int>(m_owner.AppLook()));
}

void CMainFrame::OnUpdateSelectLook(CCmdUI* ui) const {
    ui->Enable(TRUE);
    ui->SetRadio(m_owner.AppLook() == ui->m_nID);
}

void CMainFrame::OnCustomizeBars() {
    if (m_customizeDialog == nullptr) {
        m_customizeDialog = new CustomizeDialog(*this, *m_toolBars, [this](const QString& title) {
            return OnUserToolBarCreated(title);
        });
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
        AddCustomizeButton(*bar);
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

void CMainFrame::AddCustomizeButton(CommandToolBar& bar) {
    if (bar.CustomizeButton() != nullptr)
        return;
    bar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));
    connect(&bar, &CommandToolBar::CustomizeMenuOpening, this,
            [this](const QString& label) { m_owner.MenuOpening(label); });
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

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_viewSize != nullptr)
        m_viewSize->FrameResized();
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
    case QEvent::Hide:
        // A window hides once, as it closes; the widgets inside it get no Hide of their own.
        if (m_focusKeeper != nullptr && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            m_focusKeeper->WindowHidden(*static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tesu
