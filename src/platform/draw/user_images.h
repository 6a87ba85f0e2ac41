#pragma once

// The user's own tool bar images: a BMP file of at most 819200 bytes.

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace tesu {

constexpr std::int64_t kMaxUserImagesBytes = 819200;

// The image in path, or nothing when the path is not a regular file (or a link to one), is
// larger than kMaxUserImagesBytes, or is not a BMP whose header agrees with the file.
// Never blocks, and says nothing.
std::optional<QImage> LoadUserImages(const QString& path);

} // namespace tesu
