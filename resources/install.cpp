#include "resources/install.h"

#include "platform/resource/resource.h"
#include "resources/menus.h"
#include "resources/resource.h"
#include "resources/string_table.h"

#include <string>

namespace tesu {

void InstallResources() {
    for (const StringEntry& entry : StringTable()) {
        RegisterStringResource(entry.id, std::string(FindString(entry.id)));
    }
    RegisterMenuResource(IDR_MAINFRAME, MainMenu());
    RegisterMenuResource(IDR_POPUP_EDIT, EditPopupMenu());
}

} // namespace tesu
