#pragma once

// The frame's tool bars: the standard bar and up to ten bars of the user's own, the commands
// their buttons can issue, and the user images a button can show in place of its own.

#include "platform/resource/resource.h"
#include "resources/toolbar.h"
#include "shell/bars/command_tool_bar.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <span>
#include <vector>

class QMainWindow;

namespace tesu {

class CommandActions;

// A command a button can issue, under the menu it comes from.
struct ButtonCommand {
    UINT id = 0;
    QString label;
    QString category;
};

class ToolBarSet : public QObject {
    Q_OBJECT

public:
    ToolBarSet(QMainWindow& frame, CommandActions& actions);

    // Collects the commands of the menus, each under its menu's name, then those of the
    // standard bar that no menu holds, under categoryOfBar.
    void CollectCommands(const MenuTemplate& menu, std::span<const ToolBarButton> standard,
                         const QString& categoryOfBar);
    const std::vector<ButtonCommand>& Commands() const { return m_commands; }
    const ButtonCommand* FindCommand(UINT id) const;

    // The standard bar, with the buttons it has by default and which Reset gives back.
    CommandToolBar* CreateStandardBar(UINT barId, const QString& title,
                                      std::span<const ToolBarButton> buttons);
    // Reserves the ids firstId .. lastId for bars of the user's own.
    void InitUserToolbars(UINT firstId, UINT lastId);
    // A new empty bar of the user's own under the first free id; null when none is free.
    CommandToolBar* CreateUserToolBar(const QString& title);
    // Renaming and deleting apply to the user's own bars only. Each bar keeps a name of its
    // own, so that the bar menu tells them apart: a name another bar has is refused.
    bool RenameToolBar(UINT barId, const QString& title);
    bool IsTitleTaken(const QString& title, UINT exceptBarId = 0) const;
    bool DeleteToolBar(UINT barId);
    // The standard bar gets its default buttons back; a bar of the user's own is emptied.
    void ResetToolBar(UINT barId);
    void SetButtons(UINT barId, std::vector<BarButton> buttons);

    CommandToolBar* Bar(UINT barId) const;
    std::vector<CommandToolBar*> Bars() const;
    bool IsUserToolBar(UINT barId) const;
    int FreeUserToolBarCount() const;

    // What the bars are made of, standard bar first, and the way back from it. Layouts of
    // unknown bars, unknown commands and user images that do not exist are passed over.
    std::vector<ToolBarLayout> Layouts() const;
    void ApplyLayouts(const std::vector<ToolBarLayout>& layouts);

    // The user images: a strip of 16 pixels wide images.
    void SetUserImages(const QImage& strip);
    bool HasUserImages() const { return !m_userImages.empty(); }
    const std::vector<QImage>& UserImages() const { return m_userImages; }

    // The icon a button shows: its user image, or else its command's own.
    QIcon ButtonIcon(const BarButton& button) const;

signals:
    // A bar was made, renamed, deleted, shown, hidden, dropped or given other buttons.
    void BarsChanged();
    // A button was made on one of the bars.
    void ButtonMade(QToolButton* button, UINT id);

private:
    CommandToolBar* MakeBar(UINT barId, const QString& title);
    QAction* MakeButtonAction(const BarButton& button, QObject* owner) const;
    bool IsKnownButton(const BarButton& button) const;

    QMainWindow& m_frame;
    CommandActions& m_actions;
    std::vector<ButtonCommand> m_commands;
    std::vector<ToolBarButton> m_standardButtons;
    UINT m_standardBarId = 0;
    UINT m_firstUserBarId = 0;
    UINT m_lastUserBarId = 0;
    std::vector<CommandToolBar*> m_bars; // standard bar first, then by creation
    std::vector<QImage> m_userImages;
};

} // namespace tesu
