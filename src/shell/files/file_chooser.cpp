#include "shell/files/file_chooser.h"

#include "platform/profile/recent_files.h"
#include "resources/resource.h"
#include "shell/commands/command_text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tesu {

namespace {

QString AllFiles() {
    return LoadString(IDS_ALL_FILES);
}

// Qt's own dialog shows Qt's Japanese texts whatever the desktop; a desktop's dialog would
// speak the desktop's language.
constexpr QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

} // namespace

QString DialogStartFolder(const QStringList& recentEntries) {
    if (!recentEntries.isEmpty()) {
        const QString folder = QFileInfo(recentEntries.first()).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

QString DialogFileChooser::ChooseFileToOpen(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, LoadString(IDS_OPEN_TITLE),
                                        DialogStartFolder(m_recentFiles.Entries()), AllFiles(),
                                        nullptr, kDialogOptions);
}

// QFileDialog asks before replacing a file that exists.
QString DialogFileChooser::ChooseFileToSave(QWidget* parent, const QString& proposedName) {
    const QDir folder(DialogStartFolder(m_recentFiles.Entries()));
    return QFileDialog::getSaveFileName(parent, LoadString(IDS_SAVE_AS_TITLE),
                                        folder.filePath(proposedName), AllFiles(), nullptr,
                                        kDialogOptions);
}

} // namespace tesu
