#pragma once

// The texts the string table gives a command, and the short label a button shows for it.

#include "platform/types/basic_types.h"

#include <QString>

namespace tesu {

struct CommandText {
    QString prompt;  // status-bar message while the item or button is highlighted
    QString toolTip; // tool tip of the button
};

// The command's string split at its line feed; both parts empty when it has no string.
CommandText LoadCommandText(UINT id);

// A menu text as a label: without the mnemonic, the shortcut column and a trailing "...".
// "New Game(&N)\tCtrl+N" gives "New Game", "Visual Studio 200&5" gives "Visual Studio 2005".
QString PlainCommandLabel(const QString& menuText);

// The text of a string resource.
QString LoadString(UINT id);

} // namespace tesu
