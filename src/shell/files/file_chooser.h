#pragma once

// Asks the user which file to open or save to. The program uses the file dialogs; tests put a
// chooser of their own in their place.

#include <QString>
#include <QStringList>

class QWidget;

namespace tesu {

class CRecentFileList;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The file to open; empty when the user cancels.
    virtual QString ChooseFileToOpen(QWidget* parent) = 0;
    // The file to save to, proposing proposedName; empty when the user cancels. Choosing a
    // file that exists has been confirmed by the user.
    virtual QString ChooseFileToSave(QWidget* parent, const QString& proposedName) = 0;
};

// The file dialogs, listing all files, starting in the folder of the newest recent file.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(const CRecentFileList& recentFiles) : m_recentFiles(recentFiles) {}

    QString ChooseFileToOpen(QWidget* parent) override;
    QString ChooseFileToSave(QWidget* parent, const QString& proposedName) override;

private:
    const CRecentFileList& m_recentFiles;
};

// Where the file dialogs start: the folder of the first of recentEntries (newest first) while
// that folder exists, else the home folder.
QString DialogStartFolder(const QStringList& recentEntries);

} // namespace tesu
