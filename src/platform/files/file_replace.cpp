/*
 * Puts whole new contents under a name in an open folder and reports the outcome in a
 * ReplaceResult. ReplaceFile turns a path into such a folder and name; ReplaceFileAt then looks at
 * what stands there and picks between WriteBeside, which renames a finished file into place, and
 * RewriteInPlace, which keeps the existing inode. Both sync the data before they report success,
 * and both return the identity of the file written, which can be compared with what IdentityOf
 * finds for a path.
 */
#include "platform/files/file_replace.h"

#include "platform/files/file_descriptor.h"
#include "platform/files/file_names.h"
#include "platform/files/regular_file.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

// One write may take only part of the bytes, so each call goes on from done: with 10 bytes and 4
// taken, the next offers 6 from offset 4. Empty bytes succeed without a write.
bool WriteWhole(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

ReplaceResult NotRegular() {
    ReplaceResult result;
    result.notRegular = true;
    return result;
}

ReplaceResult Failed(int error) {
    ReplaceResult result;
    result.error = error;
    return result;
}

// Rewrites what stands at the name once it is seen to be a regular file, opened for writing
// without blocking.
ReplaceResult RewriteInPlace(int folder, const QByteArray& name, const QByteArray& bytes) {
    CheckedFile file = OpenCheckedAt(folder, name, O_WRONLY);
    if (file.problem == FileProblem::kNotRegular)
        return NotRegular();
    if (file.problem != FileProblem::kNone)
        return Failed(file.error);
    const int fd = file.fd.Get();
    // The open carries no O_TRUNC, so nothing is cut until the file is known to be regular.
    if (::ftruncate(fd, 0) != 0 || !WriteWhole(fd, bytes) || ::fsync(fd) != 0)
        return Failed(errno);
    if (!file.fd.Close())
        return Failed(errno);
    ReplaceResult result;
    result.written = true;
    result.identity = IdentityOf(file.info);
    return result;
}

// A new file beside name, renamed over it once written in full.
ReplaceResult WriteBeside(int folder, const QByteArray& name, const QByteArray& bytes, mode_t mode,
                          bool exactMode) {
    QByteArray temporary;
    FileDescriptor fd;
    // Only a name already taken (EEXIST) is worth another try with a new number; any other error
    // ends the loop.
    for (int attempt = 0; attempt < 8 && !fd.IsOpen(); ++attempt) {
        temporary =
            '.' + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        fd = FileDescriptor(::openat(folder, temporary.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd.IsOpen() && errno != EEXIST)
            break;
    }
    if (!fd.IsOpen())
        return Failed(errno);
    struct stat info {};
    // The umask cuts the mode given to openat, so a mode to be kept exactly is set again here:
    // under umask 022, 0664 would otherwise become 0644.
    const bool written = (!exactMode || ::fchmod(fd.Get(), mode) == 0) &&
                         WriteWhole(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 &&
                         ::fstat(fd.Get(), &info) == 0;
    // Kept now, since closing may change errno before it is reported.
    const int error = errno;
    if (!fd.Close() || !written ||
        ::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        const int failure = written ? errno : error;
        ::unlinkat(folder, temporary.constData(), 0);
        return Failed(failure);
    }
    ReplaceResult result;
    result.written = true;
    result.identity = IdentityOf(info);
    return result;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString& path) {
    const std::optional<struct stat> info = StatPath(path);
    if (!info)
        return std::nullopt;
    return IdentityOf(*info);
}

ReplaceResult ReplaceFile(const QString& path, const QByteArray& bytes, mode_t newMode) {
    QByteArray name;
    const FileDescriptor folder = OpenFolderOf(path, &name);
    if (!folder.IsOpen())
        return Failed(errno);
    return ReplaceFileAt(folder.Get(), name, bytes, newMode);
}

ReplaceResult ReplaceFileAt(int folder, const QByteArray& name, const QByteArray& bytes,
                            mode_t newMode) {
    struct stat here {};
    // Looks at the link itself, since a rename over the name would replace the link and not its
    // target.
    if (::fstatat(folder, name.constData(), &here, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return Failed(errno);
        return WriteBeside(folder, name, bytes, newMode, false);
    }
    // A link keeps pointing where it did; what it leads to is opened without blocking and
    // written only when it is a regular file.
    if (S_ISLNK(here.st_mode))
        return RewriteInPlace(folder, name, bytes);
    if (!S_ISREG(here.st_mode))
        return NotRegular();
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644 gives
    // 0644.
    ReplaceResult result = WriteBeside(folder, name, bytes, here.st_mode & 07777, true);
    // A folder that takes no new file may still let the file itself be written.
    if (!result.written && (result.error == EACCES || result.error == EPERM))
        return RewriteInPlace(folder, name, bytes);
    return result;
}

} // namespace tesu
