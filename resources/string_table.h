#pragma once

// The program's string table. A command's string holds the status-bar prompt, a line feed and
// the tool tip.

#include "platform/gdi.h"

#include <span>
#include <string_view>

namespace tesu {

struct StringEntry {
    UINT id;
    std::string_view text; // UTF-8
};

std::span<const StringEntry> StringTable();

} // namespace tesu
