#pragma once

// The program's own resources that are not pictures: menus and strings, looked up by id.

#include "platform/types/basic_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesu {

// A menu: a popup with text and items, an item with text and a command id, or a separator.
struct MenuTemplate {
    std::string text;
    UINT id = 0;
    bool separator = false;
    std::vector<MenuTemplate> items;
};

void RegisterMenuResource(UINT id, MenuTemplate menu);
const MenuTemplate* FindMenuResource(UINT id);

void RegisterStringResource(UINT id, std::string utf8Text);
// The text of string id, empty when there is none.
std::string LoadStringResource(UINT id);

} // namespace tesu
