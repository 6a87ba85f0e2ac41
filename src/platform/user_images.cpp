#include "platform/user_images.h"

#include "platform/bmp_header.h"

#include <QByteArray>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

// Qt decodes a BMP whose pixels stop short of what its header promises without complaint,
// so the header is held against the file before Qt sees it. Only bottom-up rows are taken.
bool HeaderAgreesWithFile(const QByteArray& bytes) {
    const std::optional<BmpHeader> header =
        ReadBmpHeader(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    return header && !header->topDown;
}

// The whole file, read without blocking; nothing when it is not a regular file of at most
// maxBytes.
std::optional<QByteArray> ReadRegularFile(const QString& path, std::int64_t maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat follows a symbolic link, so a link counts only when it leads to a regular file.
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    struct stat opened {};
    // The path may have been replaced between stat and open.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= maxBytes) {
        bytes.resize(static_cast<qsizetype>(opened.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QImage> LoadUserImages(const QString& path) {
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxUserImagesBytes);
    if (!bytes || !HeaderAgreesWithFile(*bytes))
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(*bytes, "BMP") || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace tesu
