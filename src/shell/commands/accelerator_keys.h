#pragma once

// The frame's keyboard accelerators.

#include "resources/accelerators.h"

#include <functional>
#include <span>

class QWidget;

namespace tesu {

// Makes each key of the table issue its command through run while window is active. A key is
// taken even while its command is disabled, so that it does nothing at all rather than reach
// the view.
void InstallAccelerators(QWidget& window, std::span<const Accelerator> table,
                         const std::function<void(UINT)>& run);

} // namespace tesu
