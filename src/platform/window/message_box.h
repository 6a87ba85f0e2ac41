#pragma once

// Modal message boxes with one OK button, wide enough that a window manager shows their
// caption whole however short the text: Qt sizes a box by its text and leaves the caption
// only a little room beside the title bar's buttons.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace tesu {

// Shows the box over parent (or on its own) and returns once it is dismissed. A screen reader
// says `spoken`, when given, as the box's name before its text.
void RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text, const QString& spoken = {});

} // namespace tesu
