#pragma once

// High-density screens at a whole scale factor, so that the view stays crisp: every pixel of
// its 1x picture becomes an exact square block.

namespace tesu {

// Before Qt starts: the screen's factor is rounded to a whole number (1.25 to 1, 1.5 to 2),
// and so is a fractional QT_SCALE_FACTOR the user set. A value Qt would not take is left to
// Qt, which ignores it.
void UseWholeScaleFactors();

} // namespace tesu
