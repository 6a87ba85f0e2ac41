#pragma once

// The document's file. The game reads and writes no file: Open only checks that the file can
// be read, and Save writes an empty file. Save writes only to a file the user chose in Save's
// own dialog, so that a file picked with Open is never written over, and saves again without
// asking only while that name still leads to the file it wrote. The profile and its lock are
// never written, by whatever name or link they are chosen.

#include "platform/files/file_replace.h"
#include "platform/window/cmdtarget.h"

#include <QString>
#include <optional>

class QWidget;

namespace tesu {

class CProfile;
class CRecentFileList;
class FileChooser;

class DocumentFile : public CCmdTarget {
public:
    // Dialogs and message boxes appear over window; chooser asks for file names.
    void SetWindow(QWidget* window) { m_window = window; }
    void SetFileChooser(FileChooser* chooser) { m_chooser = chooser; }
    // A saved file joins this list, which is then stored in the profile.
    void SetRecentFileList(CRecentFileList* recentFiles) { m_recentFiles = recentFiles; }
    void SetProfile(CProfile* profile) { m_profile = profile; }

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
    bool IsProfile(const QString& path) const;

    QWidget* m_window = nullptr;
    FileChooser* m_chooser = nullptr;
    CRecentFileList* m_recentFiles = nullptr;
    CProfile* m_profile = nullptr;
    QString m_savePathName;
    FileIdentity m_saved; // the file written by the last Save
};

// True for a regular file (or a link to one) that this user can open for reading. Never
// blocks, not even on a FIFO.
bool IsReadableFile(const QString& path);
// Why path cannot be opened for reading, in words for a message box.
QString DescribeUnreadableFile(const QString& path);

} // namespace tesu
