#include "shell/files/document_file.h"

#include "platform/file_names.h"
#include "platform/recent_files.h"
#include "resources/resource.h"
#include "shell/commands/command_text.h"
#include "shell/files/file_chooser.h"
#include "shell/files/problem_box.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

// The third field of the document template string.
QString NewFileBaseName() {
    return LoadString(IDR_DOCUMENT_TEMPLATE).section(QLatin1Char('\n'), 2, 2);
}

} // namespace

bool IsReadableFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const std::optional<struct stat> info = StatPath(path);
    if (!info || !S_ISREG(info->st_mode))
        return false;
    const int fd = OpenPathForReading(path);
    if (fd < 0)
        return false;
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(fd);
    return regular;
}

QString DescribeUnreadableFile(const QString& path) {
    const std::optional<struct stat> info = StatPath(path);
    UINT reason = IDS_FILE_NOT_READABLE;
    if (!info)
        reason = IDS_FILE_NOT_FOUND;
    else if (S_ISDIR(info->st_mode))
        reason = IDS_FILE_IS_FOLDER;
    else if (!S_ISREG(info->st_mode))
        reason = IDS_FILE_NOT_REGULAR;
    return LoadString(IDS_CANNOT_OPEN_FILE).arg(path, LoadString(reason));
}

BOOL DocumentFile::OnCmdMsg(UINT id, CCmdUI* ui) {
    if (id != ID_FILE_SAVE)
        return FALSE;
    if (ui != nullptr)
        ui->Enable(TRUE);
    else
        OnFileSave();
    return TRUE;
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
    if (path.isEmpty()) {
        if (m_chooser == nullptr)
            return;
        path = m_chooser->ChooseFileToSave(m_window, NewFileBaseName());
        if (path.isEmpty())
            return;
    }
    QString problem;
    if (!OnSaveDocument(path, &problem)) {
        ShowProblemBox(m_window, problem);
        return;
    }
    m_savePathName = path;
    if (m_recentFiles != nullptr)
        m_recentFiles->Add(path);
}

bool DocumentFile::OnSaveDocument(const QString& path, QString* problem) {
    const auto fail = [&](const QString& reason) {
        if (problem != nullptr)
            *problem = LoadString(IDS_CANNOT_SAVE_FILE).arg(path, reason);
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    const bool exists = ::stat(name.constData(), &info) == 0;
    // Writing to a FIFO or a device could block, or go anywhere.
    if (exists && !S_ISREG(info.st_mode))
        return fail(LoadString(IDS_FILE_NOT_REGULAR));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.commit())
        return true;
    if (exists && EmptyInPlace(name))
        return true;
    return fail(file.errorString());
}

// Where the folder takes no new file but the file itself may be written: the empty document
// is written in place, once the file opened is seen to be a regular one.
bool DocumentFile::EmptyInPlace(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool written =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0;
    return ::close(fd) == 0 && written;
}

} // namespace tesu
