/*
 * Builds the two menus as trees of MenuTemplate values. Item and Popup translate their text while
 * making a node, so a finished tree keeps the language of that moment and must be built again for
 * another. QT_TRANSLATE_NOOP merely marks a text for the translation tools; the lookup happens at
 * run time under kContext, which therefore has to equal the context named in the marks.
 */
#include "resources/menus.h"

#include "resources/language.h"
#include "resources/resource.h"

#include <QtGlobal>
#include <utility>

namespace tesu {

namespace {

// The context of the menu texts marked for translation; each menu is made in the language in
// use.
constexpr char kContext[] = "Menu";

// The whole text is the lookup key, including the & and anything after a tab. Changing any of it
// here without changing the translation makes the item fall back to the text as written.
MenuTemplate Item(const char* text, UINT id) {
    MenuTemplate item;
    item.text = TranslateText(kContext, text);
    item.id = id;
    return item;
}

MenuTemplate Separator() {
    MenuTemplate separator;
    separator.separator = true;
    return separator;
}

MenuTemplate Popup(const char* text, std::vector<MenuTemplate> items) {
    MenuTemplate popup;
    popup.text = TranslateText(kContext, text);
    popup.items = std::move(items);
    return popup;
}

MenuTemplate NewGameItem() {
    // The shortcut after the tab is only part of the text; nothing here binds the key, so the two
    // have to be kept in step by hand.
    return Item(QT_TRANSLATE_NOOP("Menu", "New Game(&N)\tCtrl+N"), ID_FILE_NEW);
}

MenuTemplate GameEndItem() {
    return Item(QT_TRANSLATE_NOOP("Menu", "Game End(&X)"), ID_APP_EXIT);
}

} // namespace

// The & stands before the access key, which may fall inside a name: "Visual Studio 200&5" and
// "Visual Studio 200&8" are told apart by their last digit. The style ids are not contiguous,
// running from 205 to 210 and then from 215 to 218.
MenuTemplate MainMenu() {
    return Popup(
        "",
        {
            Popup(QT_TRANSLATE_NOOP("Menu", "Menu(&F)"),
                  {NewGameItem(), Separator(), GameEndItem()}),
            Popup("View(&V)",
                  {Popup(
                      QT_TRANSLATE_NOOP("Menu", "アプリケーションの外観(&A)"),
                      {
                          Item(QT_TRANSLATE_NOOP("Menu", "Windows 2000(&2)"),
                               ID_VIEW_APPLOOK_WIN_2000),
                          Item(QT_TRANSLATE_NOOP("Menu", "Office XP(&X)"), ID_VIEW_APPLOOK_OFF_XP),
                          Item(QT_TRANSLATE_NOOP("Menu", "Windows XP(&W)"), ID_VIEW_APPLOOK_WIN_XP),
                          Item(QT_TRANSLATE_NOOP("Menu", "Office 2003(&3)"),
                               ID_VIEW_APPLOOK_OFF_2003),
                          Item(QT_TRANSLATE_NOOP("Menu", "Visual Studio 200&5"),
                               ID_VIEW_APPLOOK_VS_2005),
                          Item(QT_TRANSLATE_NOOP("Menu", "Visual Studio 200&8"),
                               ID_VIEW_APPLOOK_VS_2008),
                          Popup(QT_TRANSLATE_NOOP("Menu", "Office 2007(&7)"),
                                {
                                    Item(QT_TRANSLATE_NOOP("Menu", "ブルー スタイル(&B)"),
                                         ID_VIEW_APPLOOK_OFF_2007_BLUE),
                                    Item(QT_TRANSLATE_NOOP("Menu", "ブラック スタイル(&L)"),
                                         ID_VIEW_APPLOOK_OFF_2007_BLACK),
                                    Item(QT_TRANSLATE_NOOP("Menu", "シルバー スタイル(&S)"),
                                         ID_VIEW_APPLOOK_OFF_2007_SILVER),
                                    Item(QT_TRANSLATE_NOOP("Menu", "アクア スタイル(&A)"),
                                         ID_VIEW_APPLOOK_OFF_2007_AQUA),
                                }),
                      })}),
            Popup(QT_TRANSLATE_NOOP("Menu", "Help(&H)"),
                  {Item(QT_TRANSLATE_NOOP("Menu", "About TESU(&A)..."), ID_APP_ABOUT)}),
        });
}

// Has the same shape as MainMenu, a root without text around its popups, so the commands lie two
// levels down. They come from the same helpers as in the main menu and carry the same ids and
// texts.
MenuTemplate EditPopupMenu() {
    return Popup("", {Popup(QT_TRANSLATE_NOOP("Menu", "編集"), {NewGameItem(), GameEndItem()})});
}

} // namespace tesu
