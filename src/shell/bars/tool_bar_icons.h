#pragma once

// Images of the tool bar commands: the icon theme's where the desktop has one, else our own
// drawings, so that the bar looks right on a machine without an icon theme.

#include "platform/types/basic_types.h"

#include <QIcon>
#include <string_view>

namespace tesu {

// The theme's icon themeName, falling back to our drawing for command id; a null icon when
// neither exists (the button then shows its label).
QIcon ToolBarIcon(UINT id, std::string_view themeName);

// Our own drawing for command id; a null icon for commands we have none for.
QIcon DrawnToolBarIcon(UINT id);

} // namespace tesu
