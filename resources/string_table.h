#pragma once

// The program's string table. A command's string holds the status-bar prompt, a line feed and
// the tool tip.

#include "platform/types/basic_types.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tesu {

struct StringEntry {
    UINT id;
    std::string_view text; // UTF-8
};

// The entries as written, in Japanese.
std::span<const StringEntry> StringTable();
// Makes FindString give the texts in the language in use (TextLanguage()).
void TranslateStringTable();
// The text of StringTable()[index] in the language in use.
std::string_view TextAt(std::size_t index);

// The text of an entry in the language in use, read straight from the table, so that it
// serves before the resources are installed and before Qt starts; empty when there is no such
// entry.
std::string_view FindString(UINT id);
// The entry's text with "%1" to "%9" replaced by the arguments in turn.
std::string FormatString(UINT id, std::initializer_list<std::string_view> arguments);

} // namespace tesu
