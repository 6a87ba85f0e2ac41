#pragma once

// The frame's standard tool bar (IDR_MAINFRAME_256, or IDR_MAINFRAME with few colours): its
// buttons from left to right.

#include "platform/types/basic_types.h"

#include <span>
#include <string_view>

namespace tesu {

constexpr UINT ID_SEPARATOR = 0;

struct ToolBarButton {
    UINT id;               // ID_SEPARATOR for a separator
    std::string_view icon; // freedesktop icon-theme name; empty for a separator
    bool IsSeparator() const { return id == ID_SEPARATOR; }
};

std::span<const ToolBarButton> ToolBarButtons();

} // namespace tesu
