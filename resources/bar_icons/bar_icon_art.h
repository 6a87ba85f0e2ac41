#pragma once

// Our own drawings of the tool bar's commands, for a desktop without an icon theme.

#include "platform/types/basic_types.h"

#include <QImage>

namespace tesu {

// Whether command id has a drawing.
bool HasBarIconArt(UINT id);

// The drawing of command id in a transparent side x side image; a blank one for a command
// without a drawing.
QImage DrawBarIcon(UINT id, int side);

} // namespace tesu
