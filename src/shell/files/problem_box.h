#pragma once

// The message box that tells the user why a file could not be opened or saved.

#include <QString>

class QWidget;

namespace tesu {

// A modal box over parent with the problem, a warning icon and OK, captioned with the
// application's name.
void ShowProblemBox(QWidget* parent, const QString& problem);

} // namespace tesu
