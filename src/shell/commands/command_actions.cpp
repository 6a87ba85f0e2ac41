/*
 * Makes actions that carry their command id as data and pass it to the runner when triggered.
 * Apply copies the router's answer for that id onto the action, once at creation and again on each
 * UpdateStates, so states are as fresh as the last call.
 */
#include "shell/commands/command_actions.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>

namespace tesu {

CommandActions::CommandActions(const CommandRouter& router, Runner run, QObject* parent)
    : QObject(parent), m_router(router), m_run(std::move(run)),
      m_radioGroup(new QActionGroup(this)) {
    // Lets the group stand with no action checked, as when no command reports a radio mark.
    m_radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

QAction* CommandActions::Create(UINT id, const QString& text, QObject* owner) {
    auto* action = new QAction(text, owner);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { m_run(id); });
    m_actions.emplace_back(action);
    Apply(action);
    return action;
}

UINT CommandActions::IdOf(const QAction* action) {
    return action != nullptr ? action->data().toUInt() : 0;
}

void CommandActions::UpdateStates() {
    // The owner may have deleted an action, which turns its pointer null; these go first because
    // Apply uses the action unchecked.
    std::erase_if(m_actions, [](const QPointer<QAction>& action) { return action.isNull(); });
    for (const QPointer<QAction>& action : m_actions)
        Apply(action.data());
}

void CommandActions::UpdateStates(const QList<QAction*>& actions) const {
    for (QAction* action : actions) {
        // Actions without a command id, such as separators, keep their state.
        if (IdOf(action) != 0)
            Apply(action);
    }
}

QList<QAction*> CommandActions::ActionsOf(UINT id) const {
    QList<QAction*> found;
    for (const QPointer<QAction>& action : m_actions) {
        if (!action.isNull() && IdOf(action.data()) == id)
            found.append(action.data());
    }
    return found;
}

void CommandActions::Apply(QAction* action) const {
    const CommandState state = m_router.QueryState(IdOf(action));
    action->setEnabled(state.enabled);
    // An action joins at its first mark and stays in the group afterwards.
    if (state.radio && action->actionGroup() == nullptr)
        m_radioGroup->addAction(action);
    action->setCheckable(state.radio);
    action->setChecked(state.radio);
}

} // namespace tesu
