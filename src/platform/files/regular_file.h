#pragma once

// Opening a file that comes from outside the program. What the path names is opened once,
// without blocking on a FIFO and without taking a terminal, and everything is checked on that
// open descriptor: what is read or written is what was checked, whatever is swapped in at the
// path meanwhile. Only a regular file (or a link to one) is kept open, and only one of at most
// a given size is read.

#include "platform/files/file_descriptor.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <sys/stat.h>

namespace tesu {

enum class FileProblem { kNone, kMissing, kNotRegular, kCannotOpen, kTooLarge, kCannotRead };

struct CheckedFile {
    FileDescriptor fd; // open only when problem is kNone
    struct stat info {};
    FileProblem problem = FileProblem::kNone;
    int error = 0; // errno of the step that failed
};

// Opens name in the open folder with flags (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT and
// mode or O_NOFOLLOW where wanted) and keeps it open only when it is a regular file.
CheckedFile OpenCheckedAt(int folder, const QByteArray& name, int flags, mode_t mode = 0);
// Opens name in the open folder, or the file the path names, for reading.
CheckedFile OpenRegularFileAt(int folder, const QByteArray& name, std::int64_t maxBytes);
CheckedFile OpenRegularFile(const QString& path, std::int64_t maxBytes);

struct FileContents {
    QByteArray bytes;
    FileProblem problem = FileProblem::kNone;
};

// All of a file opened above, in a buffer never larger than maxBytes: kTooLarge when the file
// has grown past it since it was opened.
FileContents ReadAll(const CheckedFile& file, std::int64_t maxBytes);
FileContents ReadRegularFile(const QString& path, std::int64_t maxBytes);

} // namespace tesu
