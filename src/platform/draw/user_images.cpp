#include "platform/draw/user_images.h"

#include "platform/draw/bmp_header.h"
#include "platform/files/regular_file.h"

#include <QByteArray>

namespace tesu {

namespace {

// Qt decodes a BMP whose pixels stop short of what its header promises without complaint,
// so the header is held against the file before Qt sees it. Only bottom-up rows are taken.
bool HeaderAgreesWithFile(const QByteArray& bytes) {
    const std::optional<BmpHeader> header =
        ReadBmpHeader(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    return header && !header->topDown;
}

} // namespace

std::optional<QImage> LoadUserImages(const QString& path) {
    const FileContents contents = ReadRegularFile(path, kMaxUserImagesBytes);
    if (contents.problem != FileProblem::kNone || !HeaderAgreesWithFile(contents.bytes))
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(contents.bytes, "BMP") || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace tesu
