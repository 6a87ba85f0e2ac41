#include "platform/user_images.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

constexpr std::int64_t kFileHeaderBytes = 14;
constexpr std::int64_t kCoreHeaderBytes = 12;
constexpr std::int64_t kInfoHeaderBytes = 40;
constexpr std::int64_t kMaxSide = 16384;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(const QByteArray& b, std::int64_t at) {
    return static_cast<std::uint8_t>(b.at(at)) | static_cast<std::uint8_t>(b.at(at + 1)) << 8;
}

std::uint32_t U32(const QByteArray& b, std::int64_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int32_t I32(const QByteArray& b, std::int64_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// Qt decodes a BMP whose pixels stop short of what its header promises without complaint,
// so the header is held against the file before Qt sees it.
bool HeaderAgreesWithFile(const QByteArray& b) {
    const std::int64_t size = b.size();
    if (size < kFileHeaderBytes + kCoreHeaderBytes || b[0] != 'B' || b[1] != 'M')
        return false;
    const std::int64_t declaredSize = U32(b, 2);
    const std::int64_t pixelOffset = U32(b, 10);
    const std::int64_t dibSize = U32(b, 14);
    if (declaredSize > size || pixelOffset >= size)
        return false;
    constexpr std::array knownDibSizes{kCoreHeaderBytes, kInfoHeaderBytes, std::int64_t{108},
                                       std::int64_t{124}};
    if (std::find(knownDibSizes.begin(), knownDibSizes.end(), dibSize) == knownDibSizes.end() ||
        kFileHeaderBytes + dibSize > size)
        return false;

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::int64_t paletteEntryBytes = 4;
    std::int64_t coloursUsed = 0;
    if (dibSize == kCoreHeaderBytes) {
        width = U16(b, 18);
        height = U16(b, 20);
        planes = U16(b, 22);
        bitCount = U16(b, 24);
        paletteEntryBytes = 3;
    } else {
        width = I32(b, 18);
        height = I32(b, 22);
        planes = U16(b, 26);
        bitCount = U16(b, 28);
        compression = U32(b, 30);
        coloursUsed = U32(b, 46);
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes != 1)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return false;
    if (compression != kRgb && !(compression == kBitFields && (bitCount == 16 || bitCount == 32)))
        return false;

    // Colour masks follow a 40-byte header; larger headers hold them inside.
    std::int64_t tableBytes = compression == kBitFields && dibSize == kInfoHeaderBytes ? 12 : 0;
    if (bitCount <= 8) {
        const std::int64_t maxColours = std::int64_t{1} << bitCount;
        if (coloursUsed > maxColours)
            return false;
        tableBytes += (coloursUsed == 0 ? maxColours : coloursUsed) * paletteEntryBytes;
    }
    if (pixelOffset < kFileHeaderBytes + dibSize + tableBytes)
        return false;

    const std::int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return rowBytes * height <= size - pixelOffset;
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
