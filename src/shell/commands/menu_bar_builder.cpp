/*
 * Walks the menu resource depth first: an entry with items of its own becomes a nested popup, any
 * other that is not a separator an action. The menu an action stands in owns it, so the two are
 * deleted together.
 */
#include "shell/commands/menu_bar_builder.h"

#include "shell/commands/command_actions.h"

#include <QMenu>
#include <QMenuBar>

namespace tesu {

namespace {

void AddItems(QMenu& menu, const MenuTemplate& popup, CommandActions& actions,
              QList<QMenu*>& made) {
    // Listed before its items are read, so a popup precedes those nested in it.
    made.append(&menu);
    for (const MenuTemplate& item : popup.items) {
        if (item.separator)
            menu.addSeparator();
        else if (!item.items.empty())
            AddItems(*menu.addMenu(QString::fromStdString(item.text)), item, actions, made);
        else
            menu.addAction(actions.Create(item.id, QString::fromStdString(item.text), &menu));
    }
}

} // namespace

QList<QMenu*> BuildMenuBar(QMenuBar& bar, const MenuTemplate& menu, CommandActions& actions) {
    QList<QMenu*> made;
    for (const MenuTemplate& popup : menu.items)
        AddItems(*bar.addMenu(QString::fromStdString(popup.text)), popup, actions, made);
    return made;
}

} // namespace tesu
