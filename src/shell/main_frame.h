#pragma once

// The main frame: the program's window, with the menu bar, the tool bars and the status bar
// around the game view. It routes the commands of its menus, bars and accelerators, switches
// the visual styles and keeps the workspace state.

#include "platform/window/docview.h"
#include "shell/commands/command_router.h"
#include "shell/looks/visual_manager.h"
#include "shell/workspace/workspace_state.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QToolButton;

namespace tesu {

class CommandActions;
class CommandToolBar;
class CustomizeDialog;
class FocusKeeper;
class FrameOwner;
class FrameStatusBar;
class LockKeyWatch;
class QuickCustomizer;
class ToolBarSet;
class ToolButtonPrompts;
class ViewSizeKeeper;

class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT

public:
    // Takes the visual style from the owner's profile.
    explicit CMainFrame(FrameOwner& owner);
    ~CMainFrame() override;

    // Builds the window with its bars around view and restores the workspace state; FALSE
    // when a part cannot be made.
    BOOL LoadFrame(CView& view);

    // The chain the frame's commands are offered to, first target first.
    void SetCommandTargets(std::vector<CCmdTarget*> targets);
    // Issues a command as a menu item, button or accelerator does. Nothing happens when no
    // target holds it or it is disabled; returns whether it ran.
    bool RunCommand(UINT id);
    // Gives the menus' items and the bars' buttons their commands' states.
    void UpdateCommandStates();

    // The visual styles, 205 to 219, and Customize.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    void OnSelectLook(UINT id);
    void OnUpdateSelectLook(CCmdUI* ui) const;
    void OnCustomizeBars();
    // Makes a tool bar of the user's own, with its customize button; null when all ten exist.
    CommandToolBar* OnUserToolBarCreated(const QString& title);

    // The workspace state as the window shows it now, or as it was when the window closed.
    WorkspaceState LastWorkspaceState() const;

    // The menu of the bar area: the tool bars with check marks, then the customize command.
    QMenu* createPopupMenu() override;

    // The frame's parts.
    CommandToolBar* ToolBar() const { return m_wndToolBar; }
    FrameStatusBar* StatusBar() const { return m_wndStatusBar; }
    ToolBarSet& ToolBars() const { return *m_toolBars; }
    CommandActions& Actions() const { return *m_actions; }
    CustomizeDialog* OpenCustomizeDialog() const;
    Office2007Colour CurrentOffice2007Colour() const { return m_office2007Colour; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int OnCreate();
    void PreCreateWindow();
    // Restores the bars and the placement; whether there was a placement to restore.
    bool LoadState();
    bool FollowBars();
    void FollowMenu(QMenu* menu);
    void AddCustomizeButton(CommandToolBar& bar);
    void ShowPrompt(UINT id);
    void ShowIdleMessageWhenMenusClose();
    void RefreshLockKeys();

    FrameOwner& m_owner;
    CView* m_view = nullptr;
    CommandRouter m_router;
    CommandActions* m_actions;
    ToolBarSet* m_toolBars;
    QuickCustomizer* m_quickCustomizer = nullptr;
    ToolButtonPrompts* m_buttonPrompts = nullptr;
    CommandToolBar* m_wndToolBar = nullptr;
    FrameStatusBar* m_wndStatusBar = nullptr;
    Office2007Colour m_office2007Colour = Office2007Colour::Blue;
    std::unique_ptr<ViewSizeKeeper> m_viewSize;
    std::optional<WorkspaceState> m_closedState;
    // The lock keys' panes follow the server's indicators between the key events too: a lock
    // key's notification comes after its event.
    std::unique_ptr<LockKeyWatch> m_lockKeys;
    QPointer<CustomizeDialog> m_customizeDialog;
    FocusKeeper* m_focusKeeper = nullptr;
};

} // namespace tesu
