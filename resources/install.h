#pragma once

namespace tesu {

// Registers the string table and the menus IDR_MAINFRAME and IDR_POPUP_EDIT with the
// platform's resource registry. Called once at start-up, before anything loads them.
void InstallResources();

} // namespace tesu
