/*
 * Hands the problem text unchanged to RunMessageBox, with the warning icon and application name.
 */
#include "shell/files/problem_box.h"

#include "platform/window/message_box.h"

#include <QCoreApplication>

namespace tesu {

void ShowProblemBox(QWidget* parent, const QString& problem) {
    RunMessageBox(parent, QMessageBox::Warning, QCoreApplication::applicationName(), problem);
}

} // namespace tesu
