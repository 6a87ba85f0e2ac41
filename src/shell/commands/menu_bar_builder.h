#pragma once

// Builds the frame's menu bar from a menu resource.

#include "platform/resource/resource.h"

#include <QList>

class QMenu;
class QMenuBar;

namespace tesu {

class CommandActions;

// Adds the resource's popups to bar in order, items with their texts as they stand ('&'
// mnemonic, "\t" shortcut column), separators and nested popups. Returns every popup made,
// nested ones included, so that the caller can follow them.
QList<QMenu*> BuildMenuBar(QMenuBar& bar, const MenuTemplate& menu, CommandActions& actions);

} // namespace tesu
