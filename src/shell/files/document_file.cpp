/*
 * Checks files for opening and writes the empty document on Save, with a text for the user when
 * either fails. A Save settles on a path, remembered or chosen, refuses the profile's files,
 * writes, and only then records the path with the identity of the file it leads to. That pair
 * decides whether the next Save may skip the dialog; a successful open clears the path. Opening
 * hands its problem text back to the caller, while Save shows its own in a box.
 */
#include "shell/files/document_file.h"

#include "platform/files/file_names.h"
#include "platform/files/regular_file.h"
#include "platform/profile/profile.h"
#include "platform/profile/recent_files.h"
#include "resources/resource.h"
#include "shell/commands/command_text.h"
#include "shell/files/file_chooser.h"
#include "shell/files/problem_box.h"

#include <QFileInfo>
#include <cstdint>
#include <limits>
#include <sys/stat.h>

namespace tesu {

namespace {

// The third field of the document template string.
QString NewFileBaseName() {
    // Fields count from 0, so "a\nb\nc" gives "c"; with fewer fields the proposed name is empty.
    return LoadString(IDR_DOCUMENT_TEMPLATE).section(QLatin1Char('\n'), 2, 2);
}

} // namespace

bool IsReadableFile(const QString& path) {
    return !path.isEmpty() &&
           OpenRegularFile(path, std::numeric_limits<std::int64_t>::max()).problem ==
               FileProblem::kNone;
}

QString DescribeUnreadableFile(const QString& path) {
    const std::optional<struct stat> info = StatPath(path);
    UINT reason = IDS_FILE_NOT_READABLE;
    // An empty result must be ruled out before st_mode is read; a regular file that still cannot
    // be opened keeps the general reason.
    if (!info)
        reason = IDS_FILE_NOT_FOUND;
    else if (S_ISDIR(info->st_mode))
        reason = IDS_FILE_IS_FOLDER;
    else if (!S_ISREG(info->st_mode))
        reason = IDS_FILE_NOT_REGULAR;
    // Both values go in with one call, so a "%2" inside the path is not taken for a placeholder.
    return LoadString(IDS_CANNOT_OPEN_FILE).arg(path, LoadString(reason));
}

BOOL DocumentFile::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandRow<DocumentFile> kRows[] = {{ID_FILE_SAVE, &DocumentFile::OnFileSave}};
    return OfferCommand(*this, kRows, id, ui);
}

bool DocumentFile::OnOpenDocument(const QString& path, QString* problem) {
    if (!IsReadableFile(path)) {
        if (problem != nullptr)
            *problem = DescribeUnreadableFile(path);
        return false;
    }
    m_savePathName.clear();
    return true;
}

void DocumentFile::OnFileSave() {
    QString path = m_savePathName;
    // A name that leads elsewhere now, as when the file was replaced by a link, is asked for
    // again.
    if (!path.isEmpty() && IdentityOf(path) != m_saved)
        path.clear();
    if (path.isEmpty()) {
        if (m_chooser == nullptr)
            return;
        path = m_chooser->ChooseFileToSave(m_window, NewFileBaseName());
        if (path.isEmpty())
            return;
    }
    if (IsProfile(path)) {
        ShowProblemBox(m_window,
                       LoadString(IDS_CANNOT_SAVE_FILE).arg(path, LoadString(IDS_FILE_IS_PROFILE)));
        return;
    }
    QString problem;
    if (!OnSaveDocument(path, &problem)) {
        ShowProblemBox(m_window, problem);
        return;
    }
    // The identity is read after the write, because replacing the file can put a different one
    // under the same name.
    m_savePathName = path;
    m_saved = IdentityOf(path).value_or(FileIdentity{});
    if (m_recentFiles != nullptr) {
        m_recentFiles->Add(path);
        if (m_profile != nullptr)
            m_recentFiles->WriteList(*m_profile);
    }
}

// The profile and its lock as they are, or, where one is not there yet, its name in its folder.
bool DocumentFile::IsProfile(const QString& path) const {
    if (m_profile == nullptr || m_profile->FileName().isEmpty())
        return false;
    const std::optional<FileIdentity> chosen = IdentityOf(path);
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString& file : {m_profile->FileName(), m_profile->LockFileName()}) {
        const std::optional<FileIdentity> own = IdentityOf(file);
        if (own && chosen && *own == *chosen)
            return true;
        // With no file to compare yet, an equal name in the same folder counts, even when that
        // folder is reached by another path. The first IdentityOf(folder) is needed because two
        // empty results would compare equal.
        if (!chosen && QFileInfo(path).fileName() == QFileInfo(file).fileName() &&
            IdentityOf(folder) && IdentityOf(folder) == IdentityOf(QFileInfo(file).absolutePath()))
            return true;
    }
    return false;
}

bool DocumentFile::OnSaveDocument(const QString& path, QString* problem) {
    const ReplaceResult result = ReplaceFile(path, {}, 0666);
    if (result.written)
        return true;
    if (problem != nullptr)
        *problem = LoadString(IDS_CANNOT_SAVE_FILE)
                       .arg(path, result.notRegular ? LoadString(IDS_FILE_NOT_REGULAR)
                                                    : qt_error_string(result.error));
    return false;
}

} // namespace tesu
