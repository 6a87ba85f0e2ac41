/*
 * Shows the problem in a modal warning box, as plain text so that markup characters in it stay
 * literal.
 */
#include "shell/problem_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tesu {

void ShowProblemBox(QWidget* parent, const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), problem,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tesu
