#pragma once

// File names as the file system has them: bytes, which need not be UTF-8, in a path that may
// be longer than PATH_MAX. A QString carries such a name whole: each byte that is not part of
// valid UTF-8 becomes the lone surrogate U+DC00 + byte, which shows as a replacement
// character and turns back into the byte.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace tesu {

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// The status of what the path names, following links; found folder by folder, so that a path
// of any length works.
std::optional<struct stat> StatPath(const QString& path);
// Opens what the path names for reading, found the same way, without blocking on a FIFO and
// without taking a terminal; -1 when it cannot be opened.
int OpenPathForReading(const QString& path);

} // namespace tesu
