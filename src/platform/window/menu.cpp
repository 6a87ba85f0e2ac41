/*
 * Checks menu ids against the menu resources, keeps them under names, and turns a resource's first
 * submenu into a QMenu that runs modally. The name table serves only registration and lookup;
 * showing a popup takes the resource id directly.
 */
#include "platform/window/menu.h"

#include "platform/resource/resource.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <string>

namespace tesu {

namespace {

// Texts keep their '&' mnemonics and their "\t" shortcut column, which QMenu shows alike.
void AddItems(QMenu& menu, const MenuTemplate& popup) {
    for (const MenuTemplate& item : popup.items) {
        if (item.separator)
            menu.addSeparator();
        else if (!item.items.empty())
            AddItems(*menu.addMenu(QString::fromStdString(item.text)), item);
        else
            menu.addAction(QString::fromStdString(item.text))->setData(item.id);
    }
}

} // namespace

BOOL CContextMenuManager::AddMenu(std::string_view name, UINT menuId) {
    if (FindMenuResource(menuId) == nullptr)
        return FALSE;
    // Registering a name again replaces its id.
    m_menus[std::string(name)] = menuId;
    return TRUE;
}

bool CContextMenuManager::HasMenu(std::string_view name) const {
    return m_menus.find(name) != m_menus.end();
}

UINT CContextMenuManager::ShowPopupMenu(UINT menuId, int x, int y, CWnd* owner, BOOL ownMessage) {
    const MenuTemplate* menuResource = FindMenuResource(menuId);
    // The resource's top level is only a holder: its first entry's items become the popup, and
    // without any there is nothing to show.
    if (menuResource == nullptr || menuResource->items.empty() ||
        menuResource->items.front().items.empty())
        return 0;
    QWidget* ownerWidget = owner != nullptr ? owner->GetSafeWidget() : nullptr;
    QMenu menu(ownerWidget);
    AddItems(menu, menuResource->items.front());

    QPoint at(x, y);
    if (x == -1 && y == -1 && ownerWidget != nullptr)
        at = ownerWidget->mapToGlobal(QPoint(5, 5));
    const QAction* chosen = menu.exec(at);
    // The id travels as the action's data; a menu dismissed without a choice gives no action,
    // hence 0, and then no command is sent.
    const UINT id = chosen != nullptr ? chosen->data().toUInt() : 0;
    if (id != 0 && ownMessage && owner != nullptr)
        owner->OnCommand(id);
    return id;
}

CContextMenuManager* GetContextMenuManager() {
    static CContextMenuManager manager;
    return &manager;
}

} // namespace tesu
