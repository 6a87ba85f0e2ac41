#include "platform/files/file_names.h"

#include <QList>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace tesu {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at bytes[at], or 0: no overlong forms, no
// surrogates, nothing past U+10FFFF.
int ValidSequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    const std::uint8_t lead = byte(0);
    int length = 0;
    std::uint32_t low = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The names between the slashes of a path.
QList<QByteArray> PartsOf(const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    return parts;
}

// The folder that parts lead to from where path starts, the root or the working folder, opened
// one below the other so that a path of any length works; each made first where make is set.
// Not open on failure, with errno saying why.
FileDescriptor OpenFolders(const QByteArray& path, const QList<QByteArray>& parts, bool make) {
    FileDescriptor folder(
        ::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : parts) {
        if (!folder.IsOpen())
            break;
        if (make && ::mkdirat(folder.Get(), part.constData(), 0777) != 0 && errno != EEXIST)
            return FileDescriptor();
        folder = FileDescriptor(
            ::openat(folder.Get(), part.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return folder;
}

} // namespace

QString DecodeFileName(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = ValidSequenceLength(bytes, at);
        if (length == 0) {
            name.append(QChar(kEscapeBase + static_cast<std::uint8_t>(bytes[at])));
            ++at;
        } else {
            name.append(QString::fromUtf8(bytes.constData() + at, length));
            at += length;
        }
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at].unicode();
        // Most names are plain ASCII, which is its own UTF-8.
        if (unit < 0x80) {
            bytes.append(static_cast<char>(unit));
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes.append(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isHighSurrogate(unit) && at + 1 < name.size() &&
                   name[at + 1].isLowSurrogate()) {
            bytes.append(name.mid(at, 2).toUtf8());
            ++at;
        } else {
            bytes.append(QString(QChar(unit)).toUtf8());
        }
    }
    return bytes;
}

FileDescriptor OpenFolderOf(const QString& path, QByteArray* lastPart) {
    const QByteArray bytes = EncodeFileName(path);
    QList<QByteArray> parts = PartsOf(bytes);
    *lastPart = parts.isEmpty() ? QByteArray(".") : parts.takeLast();
    return OpenFolders(bytes, parts, false);
}

std::optional<struct stat> StatPath(const QString& path) {
    QByteArray last;
    const FileDescriptor folder = OpenFolderOf(path, &last);
    struct stat info {};
    if (!folder.IsOpen() || ::fstatat(folder.Get(), last.constData(), &info, 0) != 0)
        return std::nullopt;
    return info;
}

bool MakeFolders(const QString& path) {
    const QByteArray bytes = EncodeFileName(path);
    return OpenFolders(bytes, PartsOf(bytes), true).IsOpen();
}

} // namespace tesu
