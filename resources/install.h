#pragma once

namespace tesu {

// Registers the string table and the menus IDR_MAINFRAME and IDR_POPUP_EDIT with the
// platform's resource registry, in the language in use (resources/language.h). Called once at
// start-up, before anything loads them.
void InstallResources();

} // namespace tesu
