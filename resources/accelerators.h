#pragma once

// The frame's accelerator table (IDR_MAINFRAME).

#include "platform/types/basic_types.h"

#include <span>
#include <string_view>

namespace tesu {

struct Accelerator {
    std::string_view keys; // in QKeySequence's portable text form
    UINT id;
};

std::span<const Accelerator> AcceleratorTable();

} // namespace tesu
