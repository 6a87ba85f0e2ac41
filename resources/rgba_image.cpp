/*
 * Stores an image as bare rows of four-byte pixels and rebuilds it from a resource of the same
 * layout; no size is stored, so the reader's caller must know it.
 */
#include "resources/rgba_image.h"

#include <QFile>
#include <QResource>
#include <cstring>

namespace tesu {

namespace {

constexpr QImage::Format kFormat = QImage::Format_RGBA8888_Premultiplied;
constexpr qint64 kBytesPerPixel = 4;

} // namespace

bool WriteRgbaImage(const QImage& image, const QString& path) {
    const QImage rows = image.convertToFormat(kFormat);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 rowBytes = rows.width() * kBytesPerPixel;
    for (int y = 0; y < rows.height(); ++y) {
        // Rows go out one at a time since an image's stride may exceed rowBytes; a short write
        // counts as failure.
        if (file.write(reinterpret_cast<const char*>(rows.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    }
    return file.flush();
}

QImage ReadRgbaImage(const QString& resourcePath, QSize size) {
    const QResource resource(resourcePath);
    const qint64 rowBytes = size.width() * kBytesPerPixel;
    // A 2 x 3 picture needs 8 * 3 = 24 bytes. The isEmpty test also stops negative sides: -2 x -3
    // would give 24 as well.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        size.isEmpty() || resource.size() != rowBytes * size.height())
        return {};
    // A copy, as the resource's bytes need not be aligned for 32-bit pixels.
    QImage image(size, kFormat);
    if (image.isNull())
        return {};
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), resource.data() + rowBytes * y,
                    static_cast<std::size_t>(rowBytes));
    return image;
}

} // namespace tesu
