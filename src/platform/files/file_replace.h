#pragma once

// Writing a file whole: the new contents go to a new file beside the old one, which then takes
// its name, so that a crash or a power cut leaves the old file or the new one, never half of
// either. Where the name is a link, or the folder takes no new file, the file itself is
// rewritten in place, once it is seen to be a regular file.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace tesu {

// Which file a path leads to, whatever link or other name it is reached by.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file the path leads to, following links; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const QString& path);

struct ReplaceResult {
    bool written = false;
    bool notRegular = false; // something other than a regular file stands there: left as it is
    int error = 0;           // errno of the step that failed
    FileIdentity identity;   // the file written
};

// Writes bytes as the file path names. A new file gets newMode (less the umask); one that
// exists keeps its mode.
ReplaceResult ReplaceFile(const QString& path, const QByteArray& bytes, mode_t newMode);
// The same for name in an open folder.
ReplaceResult ReplaceFileAt(int folder, const QByteArray& name, const QByteArray& bytes,
                            mode_t newMode);

} // namespace tesu
