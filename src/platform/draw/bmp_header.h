#pragma once

// The headers of a BMP file, read from its bytes and held against them: a header whose pixels
// would lie beyond the file, or that is not one of the plain kinds below, gives nothing.

#include <cstdint>
#include <optional>

namespace tesu {

// The most pixels a side of a bitmap may have.
constexpr std::int64_t kMaxBmpSide = 16384;

struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t rows = 0;
    bool topDown = false;
    std::uint32_t bitCount = 0;
    bool bitFields = false; // colour masks instead of plain RGB
    std::int64_t pixelOffset = 0;
    std::int64_t rowBytes = 0;
};

// Core (12-byte) and info (40, 108, 124-byte) headers of 1, 4, 8, 16, 24 or 32 bits per pixel,
// uncompressed or, at 16 and 32 bits, with colour masks.
std::optional<BmpHeader> ReadBmpHeader(const unsigned char* data, std::int64_t size);

} // namespace tesu
