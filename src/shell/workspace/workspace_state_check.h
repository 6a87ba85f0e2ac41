#pragma once

// Checks of the stored layout values before Qt reads them. Qt trusts the counts in them: a
// damaged count makes it loop for billions of rounds. Each check is a bounded reading of what
// this program writes, with this program's bars (no dock widgets) on an X11 screen, whose
// coordinates are 16-bit.

#include <QByteArray>

namespace tesu {

// QMainWindow::saveState(version): the dock state without dock widgets, then the tool bar lines.
bool IsSoundBarState(const QByteArray& bytes, int version);
// QWidget::saveGeometry, format 3.0: three rectangles that are not empty and lie within
// 16-bit coordinates (the normal one may be the null rectangle), the screen, the state flags
// and the screen's width, which may be 0.
bool IsSoundPlacement(const QByteArray& bytes);

} // namespace tesu
