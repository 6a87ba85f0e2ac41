/*
 * Builds the two menu trees as plain values from small helpers for items, separators and popups.
 * Popups nest by holding other templates, and each call returns a fresh tree that the caller owns.
 * The entries common to both menus come from one helper each, so their text and command cannot
 * drift apart.
 */
#include "resources/menus.h"

#include "resources/resource.h"

#include <utility>

namespace tesu {

namespace {

MenuTemplate Item(const char* text, UINT id) {
    MenuTemplate item;
    item.text = text;
    item.id = id;
    return item;
}

MenuTemplate Separator() {
    MenuTemplate separator;
    separator.separator = true;
    return separator;
}

// Takes the items by value and moves them into the popup, so the nested vector is not copied again
// here.
MenuTemplate Popup(const char* text, std::vector<MenuTemplate> items) {
    MenuTemplate popup;
    popup.text = text;
    popup.items = std::move(items);
    return popup;
}

// The text after the tab only displays the shortcut; the key itself is bound in kAccelerators, so
// change both together.
MenuTemplate NewGameItem() {
    return Item("New Game(&N)\tCtrl+N", ID_FILE_NEW);
}

MenuTemplate GameEndItem() {
    return Item("Game End(&X)", ID_APP_EXIT);
}

} // namespace

// The root has no text of its own. In captions "&" marks the mnemonic: "Visual Studio 200&5"
// answers to 5.
MenuTemplate MainMenu() {
    return Popup(
        "",
        {
            Popup("Menu(&F)", {NewGameItem(), Separator(), GameEndItem()}),
            Popup(
                "View(&V)",
                {Popup("アプリケーションの外観(&A)",
                       {
                           Item("Windows 2000(&2)", ID_VIEW_APPLOOK_WIN_2000),
                           Item("Office XP(&X)", ID_VIEW_APPLOOK_OFF_XP),
                           Item("Windows XP(&W)", ID_VIEW_APPLOOK_WIN_XP),
                           Item("Office 2003(&3)", ID_VIEW_APPLOOK_OFF_2003),
                           Item("Visual Studio 200&5", ID_VIEW_APPLOOK_VS_2005),
                           Item("Visual Studio 200&8", ID_VIEW_APPLOOK_VS_2008),
                           Popup("Office 2007(&7)",
                                 {
                                     Item("ブルー スタイル(&B)", ID_VIEW_APPLOOK_OFF_2007_BLUE),
                                     Item("ブラック スタイル(&L)", ID_VIEW_APPLOOK_OFF_2007_BLACK),
                                     Item("シルバー スタイル(&S)", ID_VIEW_APPLOOK_OFF_2007_SILVER),
                                     Item("アクア スタイル(&A)", ID_VIEW_APPLOOK_OFF_2007_AQUA),
                                 }),
                       })}),
            Popup("Help(&H)", {Item("About TESU(&A)...", ID_APP_ABOUT)}),
        });
}

MenuTemplate EditPopupMenu() {
    return Popup("", {Popup("編集", {NewGameItem(), GameEndItem()})});
}

} // namespace tesu
