/*
 * Holds the commands a button may carry, the tool bars and the user images, and applies changes to
 * the bars, announcing them with BarsChanged. Button lists pass through SetButtons, which drops
 * commands it does not know, so CollectCommands has to run before bars are filled. The user bars'
 * id range must be set by InitUserToolbars before such bars are made or restored; until then a
 * first id of 0 means there are none. Each bar calls back into MakeButtonAction for the actions of
 * its buttons.
 */
#include "shell/bars/tool_bar_set.h"

#include "resources/resource.h"
#include "shell/bars/tool_bar_icons.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_text.h"

#include <QAction>
#include <QMainWindow>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

namespace tesu {

namespace {

constexpr int kUserImageWidth = 16;

// The print command has no string to name it by.
QString LabelOfUnnamedCommand(UINT id) {
    return id == ID_FILE_PRINT ? LoadString(IDS_PRINT_LABEL) : QString::number(id);
}

void CollectItems(const MenuTemplate& popup, const QString& category,
                  std::vector<ButtonCommand>& commands) {
    for (const MenuTemplate& item : popup.items) {
        if (item.separator)
            continue;
        if (!item.items.empty()) {
            // Commands of a submenu are filed under the category of the top popup, however deep
            // they lie.
            CollectItems(item, category, commands);
            continue;
        }
        // A command found in several menus is listed once, with the label and category of its
        // first place.
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [&](const ButtonCommand& c) { return c.id == item.id; });
        if (!known)
            commands.push_back(
                {item.id, PlainCommandLabel(QString::fromStdString(item.text)), category});
    }
}

} // namespace

ToolBarSet::ToolBarSet(QMainWindow& frame, CommandActions& actions)
    : QObject(&frame), m_frame(frame), m_actions(actions) {}

void ToolBarSet::CollectCommands(const MenuTemplate& menu, std::span<const ToolBarButton> standard,
                                 const QString& categoryOfBar) {
    m_commands.clear();
    for (const MenuTemplate& popup : menu.items)
        CollectItems(popup, PlainCommandLabel(QString::fromStdString(popup.text)), m_commands);
    // Runs after the menus, so it adds only those standard buttons that no menu offers.
    for (const ToolBarButton& button : standard) {
        if (button.IsSeparator() || FindCommand(button.id) != nullptr)
            continue;
        const CommandText text = LoadCommandText(button.id);
        // The tool tip is preferred, then the prompt, then the fallback label, so that the entry
        // has some text.
        QString label = !text.toolTip.isEmpty() ? text.toolTip : text.prompt;
        if (label.isEmpty())
            label = LabelOfUnnamedCommand(button.id);
        m_commands.push_back({button.id, label, categoryOfBar});
    }
}

// The result points into m_commands and is valid only until CollectCommands fills that list again.
const ButtonCommand* ToolBarSet::FindCommand(UINT id) const {
    const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                    [id](const ButtonCommand& c) { return c.id == id; });
    return found != m_commands.end() ? &*found : nullptr;
}

CommandToolBar* ToolBarSet::CreateStandardBar(UINT barId, const QString& title,
                                              std::span<const ToolBarButton> buttons) {
    // The id and the buttons are stored first because ResetToolBar reads both, and the bar must be
    // in m_bars before that call, as SetButtons finds it there.
    m_standardBarId = barId;
    m_standardButtons.assign(buttons.begin(), buttons.end());
    CommandToolBar* bar = MakeBar(barId, title);
    ResetToolBar(barId);
    return bar;
}

void ToolBarSet::InitUserToolbars(UINT firstId, UINT lastId) {
    m_firstUserBarId = firstId;
    m_lastUserBarId = lastId;
}

CommandToolBar* ToolBarSet::CreateUserToolBar(const QString& title) {
    if (m_firstUserBarId == 0)
        return nullptr;
    // Takes the lowest free id, so the id of a deleted bar is used again. A full range gives null.
    for (UINT id = m_firstUserBarId; id <= m_lastUserBarId; ++id) {
        if (Bar(id) == nullptr) {
            CommandToolBar* bar = MakeBar(id, title);
            emit BarsChanged();
            return bar;
        }
    }
    return nullptr;
}

bool ToolBarSet::RenameToolBar(UINT barId, const QString& title) {
    CommandToolBar* bar = Bar(barId);
    const QString name = title.trimmed();
    // The bar itself is left out of the title check, so giving it the name it already has
    // succeeds. Titles are compared exactly, including case.
    if (bar == nullptr || !IsUserToolBar(barId) || name.isEmpty() || IsTitleTaken(name, barId))
        return false;
    bar->setWindowTitle(name);
    emit BarsChanged();
    return true;
}

bool ToolBarSet::IsTitleTaken(const QString& title, UINT exceptBarId) const {
    return std::any_of(m_bars.begin(), m_bars.end(), [&](const CommandToolBar* bar) {
        return bar->BarId() != exceptBarId && bar->windowTitle() == title;
    });
}

bool ToolBarSet::DeleteToolBar(UINT barId) {
    CommandToolBar* bar = Bar(barId);
    if (bar == nullptr || !IsUserToolBar(barId))
        return false;
    // The bar leaves the list before it is removed and deleted. Removing it hides it, which can
    // already raise BarsChanged, and a listener must not find it in the list then.
    std::erase(m_bars, bar);
    m_frame.removeToolBar(bar);
    delete bar;
    emit BarsChanged();
    return true;
}

// The standard bar gets its stored buttons back, with -1 for no user image; another bar ends up
// empty.
void ToolBarSet::ResetToolBar(UINT barId) {
    std::vector<BarButton> buttons;
    if (barId == m_standardBarId) {
        for (const ToolBarButton& button : m_standardButtons)
            buttons.push_back({button.id, -1});
    }
    SetButtons(barId, std::move(buttons));
}

void ToolBarSet::SetButtons(UINT barId, std::vector<BarButton> buttons) {
    CommandToolBar* bar = Bar(barId);
    if (bar == nullptr)
        return;
    // Filtering here covers each caller, for example a stored layout naming a command that was not
    // collected.
    std::erase_if(buttons, [this](const BarButton& b) { return !IsKnownButton(b); });
    bar->SetButtons(std::move(buttons));
    emit BarsChanged();
}

CommandToolBar* ToolBarSet::Bar(UINT barId) const {
    const auto found = std::find_if(m_bars.begin(), m_bars.end(), [barId](const CommandToolBar* b) {
        return b->BarId() == barId;
    });
    return found != m_bars.end() ? *found : nullptr;
}

// Returns a copy, so a caller's list does not change under it when bars are added or removed.
std::vector<CommandToolBar*> ToolBarSet::Bars() const {
    return m_bars;
}

bool ToolBarSet::IsUserToolBar(UINT barId) const {
    return m_firstUserBarId != 0 && barId >= m_firstUserBarId && barId <= m_lastUserBarId;
}

int ToolBarSet::FreeUserToolBarCount() const {
    if (m_firstUserBarId == 0)
        return 0;
    const auto used = std::count_if(m_bars.begin(), m_bars.end(), [this](const CommandToolBar* b) {
        return IsUserToolBar(b->BarId());
    });
    // Both ends of the range count: ids 10 to 19 are 10 bars, and with 3 in use 7 are free.
    return static_cast<int>(m_lastUserBarId - m_firstUserBarId + 1) - static_cast<int>(used);
}

std::vector<ToolBarLayout> ToolBarSet::Layouts() const {
    std::vector<ToolBarLayout> layouts;
    for (const CommandToolBar* bar : m_bars)
        layouts.push_back(bar->Layout());
    return layouts;
}

// The standard bar must exist by now, as SetButtons ignores an id without a bar. A user bar is
// made only if its id is free and its title is not blank, so a repeated id keeps the first layout.
void ToolBarSet::ApplyLayouts(const std::vector<ToolBarLayout>& layouts) {
    for (const ToolBarLayout& layout : layouts) {
        if (layout.barId == m_standardBarId) {
            SetButtons(layout.barId, layout.buttons);
        } else if (IsUserToolBar(layout.barId) && Bar(layout.barId) == nullptr &&
                   !layout.title.trimmed().isEmpty()) {
            MakeBar(layout.barId, layout.title.trimmed());
            SetButtons(layout.barId, layout.buttons);
        }
    }
}

void ToolBarSet::SetUserImages(const QImage& strip) {
    m_userImages.clear();
    // Cuts whole images only: a strip 40 wide gives two, at 0 and 16, and the last 8 columns are
    // left out.
    for (int x = 0; x + kUserImageWidth <= strip.width(); x += kUserImageWidth)
        m_userImages.push_back(strip.copy(x, 0, kUserImageWidth, strip.height()));
}

QIcon ToolBarSet::ButtonIcon(const BarButton& button) const {
    // An index outside the loaded images falls through to the command's own icon.
    if (button.userImage >= 0 && button.userImage < static_cast<int>(m_userImages.size()))
        return QIcon(QPixmap::fromImage(m_userImages[static_cast<std::size_t>(button.userImage)]));
    const auto standard = std::find_if(m_standardButtons.begin(), m_standardButtons.end(),
                                       [&](const ToolBarButton& b) { return b.id == button.id; });
    // A command that is not on the standard bar has no theme name, so ToolBarIcon goes straight to
    // the drawing.
    return ToolBarIcon(button.id, standard != m_standardButtons.end() ? standard->icon : "");
}

// Adds the bar to the frame and to m_bars; filling it is left to the caller.
CommandToolBar* ToolBarSet::MakeBar(UINT barId, const QString& title) {
    auto* bar = new CommandToolBar(
        barId, title,
        [this](const BarButton& button, QObject* owner) { return MakeButtonAction(button, owner); },
        &m_frame);
    // QMainWindow tells tool bars apart by object name when it saves and restores their places, so
    // the name is built from the bar's id.
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(barId));
    connect(bar, &CommandToolBar::ButtonMade, this, &ToolBarSet::ButtonMade);
    // A bar added to the shown frame shows once the frame lays it out, after it is made.
    connect(bar, &QToolBar::visibilityChanged, this, &ToolBarSet::BarsChanged);
    connect(bar, &CommandToolBar::Dropped, this, &ToolBarSet::BarsChanged);
    m_frame.addToolBar(Qt::TopToolBarArea, bar);
    m_bars.push_back(bar);
    return bar;
}

QAction* ToolBarSet::MakeButtonAction(const BarButton& button, QObject* owner) const {
    const ButtonCommand* command = FindCommand(button.id);
    QAction* action = m_actions.Create(
        button.id, command != nullptr ? command->label : LabelOfUnnamedCommand(button.id), owner);
    action->setIcon(ButtonIcon(button));
    // With an empty tool tip, QAction shows one made from the action's text.
    action->setToolTip(LoadCommandText(button.id).toolTip);
    return action;
}

// Separators stand for no command, so they are let through without a lookup.
bool ToolBarSet::IsKnownButton(const BarButton& button) const {
    return button.IsSeparator() || FindCommand(button.id) != nullptr;
}

} // namespace tesu
