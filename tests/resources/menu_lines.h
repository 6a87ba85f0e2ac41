/*
 * Flattens a menu tree into text, so that one vector comparison covers nesting, order, texts and
 * ids, and holds the lines expected of two menus. MenuLines starts an empty list, which
 * AppendMenuLines fills depth first.
 */
#pragma once

// A menu written out one line per entry, indented by depth, for comparing whole menus.

#include "platform/resource/resource.h"

#include <string>
#include <vector>

namespace tesu {

inline void AppendMenuLines(const MenuTemplate& menu, int depth, std::vector<std::string>& lines) {
    // Two spaces for each level: entries at depth 2 start after four.
    const std::string indent(2 * depth, ' ');
    for (const MenuTemplate& entry : menu.items) {
        // The separator flag decides first, whatever else the entry holds. An entry with no items
        // of its own is written with its id, a submenu without it.
        if (entry.separator) {
            lines.push_back(indent + "----");
        } else if (!entry.items.empty()) {
            lines.push_back(indent + entry.text + " >");
            AppendMenuLines(entry, depth + 1, lines);
        } else {
            lines.push_back(indent + entry.text + " = " + std::to_string(entry.id));
        }
    }
}

inline std::vector<std::string> MenuLines(const MenuTemplate& menu) {
    std::vector<std::string> lines;
    AppendMenuLines(menu, 0, lines);
    return lines;
}

const std::vector<std::string> kMainMenuLines = {
    "Menu(&F) >",
    "  New Game(&N)\tCtrl+N = 57600",
    "  ----",
    "  Game End(&X) = 57665",
    "View(&V) >",
    "  アプリケーションの外観(&A) >",
    "    Windows 2000(&2) = 205",
    "    Office XP(&X) = 206",
    "    Windows XP(&W) = 207",
    "    Office 2003(&3) = 208",
    "    Visual Studio 200&5 = 209",
    "    Visual Studio 200&8 = 210",
    "    Office 2007(&7) >",
    "      ブルー スタイル(&B) = 215",
    "      ブラック スタイル(&L) = 216",
    "      シルバー スタイル(&S) = 217",
    "      アクア スタイル(&A) = 218",
    "Help(&H) >",
    "  About TESU(&A)... = 57664",
};

const std::vector<std::string> kEditPopupMenuLines = {
    "編集 >",
    "  New Game(&N)\tCtrl+N = 57600",
    "  Game End(&X) = 57665",
};

} // namespace tesu
