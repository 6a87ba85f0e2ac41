/*
 * Runs Qt's static file dialogs over the parent, both starting from the process's current
 * directory. The user's choice goes straight back to the caller, which has to treat an empty path
 * as a cancel.
 */
#include "shell/file_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace tesu {

namespace {

QString AllFiles() {
    return QStringLiteral("すべてのファイル (*)");
}

} // namespace

QString DialogFileChooser::ChooseFileToOpen(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("開く"), QDir::currentPath(),
                                        AllFiles());
}

// QFileDialog asks before replacing a file that exists.
QString DialogFileChooser::ChooseFileToSave(QWidget* parent, const QString& proposedName) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("名前を付けて保存"),
                                        QDir::current().filePath(proposedName), AllFiles());
}

} // namespace tesu
