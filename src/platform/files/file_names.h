#pragma once

// File names as the file system has them: bytes, which need not be UTF-8, in a path that may
// be longer than PATH_MAX. A QString carries such a name whole: each byte that is not part of
// valid UTF-8 becomes the lone surrogate U+DC00 + byte, which shows as a replacement
// character and turns back into the byte.

#include "platform/files/file_descriptor.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace tesu {

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// The folder that holds the path's last part, opened folder by folder so that a path of any
// length works, and that part in lastPart; not open on failure.
FileDescriptor OpenFolderOf(const QString& path, QByteArray* lastPart);
// The status of what the path names, following links, found the same way.
std::optional<struct stat> StatPath(const QString& path);
// Makes the folder and those above it that are missing; false when it is not a folder then.
bool MakeFolders(const QString& path);

} // namespace tesu
