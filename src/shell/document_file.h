#pragma once

// The document's file. The game reads and writes no file: Open only checks that the file can
// be read, and Save writes an empty file. Save writes only to a file the user chose in Save's
// own dialog, so that a file picked with Open is never written over.

#include "platform/cmdtarget.h"

#include <QString>

class QWidget;

namespace tesu {

class CRecentFileList;
class FileChooser;

class DocumentFile : public CCmdTarget {
public:
    // Dialogs and message boxes appear over window; chooser asks for file names.
    void SetWindow(QWidget* window) { m_window = window; }
    void SetFileChooser(FileChooser* chooser) { m_chooser = chooser; }
    // A saved file joins this list.
    void SetRecentFileList(CRecentFileList* recentFiles) { m_recentFiles = recentFiles; }

    // Holds Save.
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

    // Checks that path can be read; afterwards the next Save asks for a name. On failure
    // nothing changes and problem says why.
    bool OnOpenDocument(const QString& path, QString* problem);
    // Save: the file of the last Save, else the one the user chooses now.
    void OnFileSave();
    // Writes the empty document to path, replacing the file only once it is written in full.
    // Only a regular file or a new one is written; anything else is left as it is.
    static bool OnSaveDocument(const QString& path, QString* problem);

    // The file Save writes to without asking; empty until a Save has chosen one.
    const QString& SavePathName() const { return m_savePathName; }

private:
    QWidget* m_window = nullptr;
    FileChooser* m_chooser = nullptr;
    CRecentFileList* m_recentFiles = nullptr;
    QString m_savePathName;
};

// Why path cannot be opened for reading, in words for a message box.
QString DescribeUnreadableFile(const QString& path);

} // namespace tesu
