/*
 * Opens files with their type and size checked on the descriptor, and reads them up to a byte
 * limit. OpenRegularFile finds the folder, OpenRegularFileAt adds the size limit, and
 * OpenCheckedAt does the open and the type check. A problem travels inside the CheckedFile, so
 * ReadRegularFile can hand a failed open straight to ReadAll, which passes the problem on without
 * reading.
 */
#include "platform/files/regular_file.h"

#include "platform/files/file_names.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace tesu {

namespace {

FileProblem OpenProblem(int error, int flags) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: // a file where a folder of the path would be
        return FileProblem::kMissing;
    case ENXIO:  // a socket, a device without its driver, or a FIFO with no reader to write to
    case EISDIR: // a folder, opened for writing
        return FileProblem::kNotRegular;
    // Without O_NOFOLLOW the same error means too many links in a row, which says nothing about
    // the kind of file at the end.
    case ELOOP: // a link, where none is followed
        return (flags & O_NOFOLLOW) != 0 ? FileProblem::kNotRegular : FileProblem::kCannotOpen;
    default:
        return FileProblem::kCannotOpen;
    }
}

} // namespace

CheckedFile OpenCheckedAt(int folder, const QByteArray& name, int flags, mode_t mode) {
    CheckedFile file;
    file.fd = FileDescriptor(
        ::openat(folder, name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!file.fd.IsOpen()) {
        file.error = errno;
        file.problem = OpenProblem(file.error, flags);
    } else if (::fstat(file.fd.Get(), &file.info) != 0) {
        file.error = errno;
        file.problem = FileProblem::kCannotRead;
    } else if (!S_ISREG(file.info.st_mode)) {
        // No call has failed here, so error stays 0 and only problem tells the caller.
        file.problem = FileProblem::kNotRegular;
    }
    if (file.problem != FileProblem::kNone)
        file.fd.Close();
    return file;
}

CheckedFile OpenRegularFileAt(int folder, const QByteArray& name, std::int64_t maxBytes) {
    CheckedFile file = OpenCheckedAt(folder, name, O_RDONLY);
    // A file of exactly maxBytes still passes.
    if (file.problem == FileProblem::kNone && file.info.st_size > maxBytes) {
        file.problem = FileProblem::kTooLarge;
        file.fd.Close();
    }
    return file;
}

CheckedFile OpenRegularFile(const QString& path, std::int64_t maxBytes) {
    QByteArray last;
    const FileDescriptor folder = OpenFolderOf(path, &last);
    if (!folder.IsOpen()) {
        CheckedFile file;
        file.error = errno;
        file.problem = OpenProblem(file.error, O_RDONLY);
        return file;
    }
    return OpenRegularFileAt(folder.Get(), last, maxBytes);
}

FileContents ReadAll(const CheckedFile& file, std::int64_t maxBytes) {
    FileContents contents;
    if (file.problem != FileProblem::kNone) {
        contents.problem = file.problem;
        return contents;
    }
    // One byte more than allowed tells a file that has grown too large since it was checked.
    const qsizetype most = static_cast<qsizetype>(
        std::min(maxBytes, std::int64_t{std::numeric_limits<qsizetype>::max() - 1}) + 1);
    // The spare byte lets the end of an unchanged file show without growing the buffer: for 100
    // bytes under a limit of 1000, the buffer is 101, and the read after the hundredth byte
    // returns 0. It also gives an empty file a buffer that doubling can enlarge.
    contents.bytes.resize(std::min(most, static_cast<qsizetype>(file.info.st_size) + 1));
    qsizetype done = 0;
    for (;;) {
        // A full buffer means the file has grown since the check: it doubles, 101 to 202, but
        // stops at most.
        if (done == contents.bytes.size()) {
            if (done == most)
                break;
            contents.bytes.resize(std::min(most, done * 2));
        }
        const ssize_t n = ::read(file.fd.Get(), contents.bytes.data() + done,
                                 static_cast<size_t>(contents.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            contents = {{}, FileProblem::kCannotRead};
            return contents;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes) {
        contents = {{}, FileProblem::kTooLarge};
        return contents;
    }
    // The file may have shrunk since the check, so only the bytes read are kept.
    contents.bytes.truncate(done);
    return contents;
}

FileContents ReadRegularFile(const QString& path, std::int64_t maxBytes) {
    return ReadAll(OpenRegularFile(path, maxBytes), maxBytes);
}

} // namespace tesu
