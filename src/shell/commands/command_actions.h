#pragma once

// The actions through which menu items, tool bar buttons and the customize dialog issue
// commands. Every action knows its command id; its enabled state and mark come from the
// command router whenever the states are brought up to date.

#include "shell/commands/command_router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QActionGroup;

namespace tesu {

class CommandActions : public QObject {
    Q_OBJECT

public:
    using Runner = std::function<void(UINT)>;

    // run carries a command out; it is called when an action is triggered.
    CommandActions(const CommandRouter& router, Runner run, QObject* parent = nullptr);

    // A new action for command id with that text; it is deleted with owner.
    QAction* Create(UINT id, const QString& text, QObject* owner);
    // The command id of an action made here or by a menu of ours; 0 for none.
    static UINT IdOf(const QAction* action);

    // Gives every action its command's state: enabled, and the radio or check mark.
    void UpdateStates();
    void UpdateStates(const QList<QAction*>& actions) const;
    QList<QAction*> ActionsOf(UINT id) const;

private:
    void Apply(QAction* action) const;

    const CommandRouter& m_router;
    Runner m_run;
    std::vector<QPointer<QAction>> m_actions;
    // Radio items share an exclusive group so that the styles draw them as radio items.
    QActionGroup* m_radioGroup;
};

} // namespace tesu
