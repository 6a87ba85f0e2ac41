/*
 * Hands the strings and both menus to the platform's registry. Their texts are fetched during the
 * call, so the language has to be chosen before it.
 */
#include "resources/install.h"

#include "platform/resource/resource.h"
#include "resources/menus.h"
#include "resources/resource.h"
#include "resources/string_table.h"

#include <string>

namespace tesu {

void InstallResources() {
    const std::span<const StringEntry> table = StringTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        RegisterStringResource(table[i].id, std::string(TextAt(i)));
    RegisterMenuResource(IDR_MAINFRAME, MainMenu());
    RegisterMenuResource(IDR_POPUP_EDIT, EditPopupMenu());
}

} // namespace tesu
