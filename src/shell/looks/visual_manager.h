#pragma once

// The visual styles of the frame and its bars, each made of a Qt style and a palette. The game
// view draws its own pixels and is not touched by them.

#include "platform/types/basic_types.h"

#include <QPalette>
#include <QString>
#include <optional>

namespace tesu {

// The colour styles of the Office 2007 look, numbered as stored.
enum class Office2007Colour { Blue = 0, Black = 1, Aqua = 2, Silver = 3 };

enum class VisualManager {
    Windows2000,
    OfficeXP,
    WindowsXP,
    Office2003,
    VisualStudio2005,
    VisualStudio2008,
    Office2007,
    Windows7,
};

// What a style id chooses. colour is set for the Office 2007 items only; the other Office 2007
// choices keep the colour style in use.
struct LookChoice {
    VisualManager manager = VisualManager::Office2007;
    std::optional<Office2007Colour> colour;
};

// The choice of style id; ids without a look of their own (211 to 214, unknown values) choose
// Office 2007 in its current colour style.
LookChoice ChooseLook(UINT id);

// The Qt style ("Windows", "Fusion") and palette of a visual manager.
struct FrameLook {
    QString styleName;
    QPalette palette;
};
FrameLook LookOf(VisualManager manager, Office2007Colour colour);

// Makes look the application's: every bar, menu and dialog is drawn in it from now on.
void SetDefaultManager(const FrameLook& look);

} // namespace tesu
