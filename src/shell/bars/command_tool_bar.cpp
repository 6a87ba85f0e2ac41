#include "shell/bars/command_tool_bar.h"

#include "shell/bars/drop_down_button.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace tesu {

CommandToolBar::CommandToolBar(UINT barId, const QString& title, ActionFactory makeAction,
                               QWidget* parent)
    : QToolBar(title, parent), m_barId(barId), m_makeAction(std::move(makeAction)) {
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    toggleViewAction()->setText(title);
    connect(this, &QToolBar::windowTitleChanged, toggleViewAction(), &QAction::setText);
    connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) {
        if (floating)
            QTimer::singleShot(0, this, &CommandToolBar::ShowTitleWhenFloating);
    });
}

// Qt floats a bar as a window without the window manager's frame; the frame shows its title.
// While a drag moves the bar, it stays as Qt made it, so that it can dock again.
void CommandToolBar::ShowTitleWhenFloating() {
    QWindow* window = windowHandle();
    if (!isFloating() || window == nullptr || !window->isVisible() ||
        !window->flags().testFlag(Qt::FramelessWindowHint) ||
        QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // On the window itself, which keeps it mapped; the widget's flags stay as Qt keeps them.
    window->setFlags(window->flags() & ~Qt::FramelessWindowHint);
}

// Qt makes the floating window anew as a drag ends; it shows afterwards.
bool CommandToolBar::event(QEvent* event) {
    const bool handled = QToolBar::event(event);
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &CommandToolBar::ShowTitleWhenFloating);
    if (event->type() == QEvent::MouseButtonRelease)
        emit Dropped();
    return handled;
}

void CommandToolBar::SetButtons(std::vector<BarButton> buttons) {
    for (QAction* action : m_buttonActions)
        delete action;
    m_buttonActions.clear();
    m_buttons = std::move(buttons);
    for (const BarButton& button : m_buttons) {
        QAction* action = nullptr;
        if (button.IsSeparator()) {
            action = new QAction(this);
            action->setSeparator(true);
        } else {
            action = m_makeAction(button, this);
        }
        insertAction(m_customizeAction, action);
        m_buttonActions.push_back(action);
        if (auto* made = qobject_cast<QToolButton*>(widgetForAction(action)))
            emit ButtonMade(made, button.id);
    }
}

QToolButton* CommandToolBar::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttonActions.size()))
        return nullptr;
    return qobject_cast<QToolButton*>(widgetForAction(m_buttonActions[index]));
}

int CommandToolBar::InsertionIndexAt(QPoint point) const {
    for (int i = 0; i < static_cast<int>(m_buttonActions.size()); ++i) {
        const QWidget* widget = widgetForAction(m_buttonActions[i]);
        if (widget == nullptr)
            continue;
        const QPoint centre = widget->geometry().center();
        const bool before =
            orientation() == Qt::Horizontal ? point.x() < centre.x() : point.y() < centre.y();
        if (before)
            return i;
    }
    return static_cast<int>(m_buttonActions.size());
}

void CommandToolBar::EnableCustomizeButton(BOOL enable, UINT customizeId, const QString& label) {
    if (!enable) {
        delete m_customizeAction;
        m_customizeAction = nullptr;
        m_customizeButton = nullptr;
        return;
    }
    if (m_customizeButton != nullptr)
        return;
    m_customizeButton = new DropDownButton(this);
    // It shows only an arrow; a screen reader says its menu's one item.
    m_customizeButton->setAccessibleName(label);
    auto* menu = new QMenu(m_customizeButton);
    QAction* customize = m_makeAction(BarButton{customizeId}, menu);
    customize->setText(label);
    customize->setIcon({});
    menu->addAction(customize);
    connect(menu, &QMenu::aboutToShow, this, [this, label] { emit CustomizeMenuOpening(label); });
    m_customizeButton->setMenu(menu);
    m_customizeAction = addWidget(m_customizeButton);
}

} // namespace tesu
