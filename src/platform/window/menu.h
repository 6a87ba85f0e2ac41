#pragma once

// Context menus registered by name and shown as popups whose command goes to a window.

#include "platform/window/window.h"

#include <map>
#include <string>
#include <string_view>

namespace tesu {

class CContextMenuManager {
public:
    // Registers menu resource menuId under name.
    BOOL AddMenu(std::string_view name, UINT menuId);
    bool HasMenu(std::string_view name) const;
    // Pops up the first submenu of menu resource menuId at the screen point, or 5 pixels right
    // of and below the owner's client top-left for (-1, -1). With ownMessage the chosen
    // command is sent to owner->OnCommand; the id chosen (0 for none) is returned either way.
    UINT ShowPopupMenu(UINT menuId, int x, int y, CWnd* owner, BOOL ownMessage = FALSE);

private:
    std::map<std::string, UINT, std::less<>> m_menus;
};

// The application's context-menu manager.
CContextMenuManager* GetContextMenuManager();

} // namespace tesu
