#pragma once

// The frame's menu and the context menu. Each root holds the menu bar's popups in order.

#include "platform/resource/resource.h"

namespace tesu {

// Menu IDR_MAINFRAME: "Menu(&F)", "View(&V)" with the visual styles, "Help(&H)". Both menus
// are made in the language in use.
MenuTemplate MainMenu();
// Menu IDR_POPUP_EDIT: one popup "編集" with New Game and Game End.
MenuTemplate EditPopupMenu();

} // namespace tesu
