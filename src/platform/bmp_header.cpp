/*
 * Parses the start of a bitmap into a BmpHeader, in stages that each rely on the one before. The
 * signature and the header size are settled first, since they decide which offsets may be read;
 * then the fields are read in the core or info layout and checked. The last stage proves that the
 * pixel rows lie inside the buffer, so a caller holding a result can index them without further
 * checks.
 */
#include "platform/bmp_header.h"

#include <algorithm>
#include <array>

namespace tesu {

namespace {

constexpr std::int64_t kFileHeaderBytes = 14;
constexpr std::int64_t kCoreHeaderBytes = 12;
constexpr std::int64_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::uint32_t U16(const unsigned char* b, std::int64_t at) {
    return b[at] | std::uint32_t{b[at + 1]} << 8;
}

std::uint32_t U32(const unsigned char* b, std::int64_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int32_t I32(const unsigned char* b, std::int64_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

} // namespace

std::optional<BmpHeader> ReadBmpHeader(const unsigned char* b, std::int64_t size) {
    if (b == nullptr || size < kFileHeaderBytes + kCoreHeaderBytes || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const std::int64_t declaredSize = U32(b, 2);
    const std::int64_t pixelOffset = U32(b, 10);
    const std::int64_t dibSize = U32(b, 14);
    if (declaredSize > size || pixelOffset >= size)
        return std::nullopt;
    constexpr std::array knownDibSizes{kCoreHeaderBytes, kInfoHeaderBytes, std::int64_t{108},
                                       std::int64_t{124}};
    // Fields up to byte 49 are read below, so an info header must fit whole; 14 + 40 bytes covers
    // them.
    if (std::find(knownDibSizes.begin(), knownDibSizes.end(), dibSize) == knownDibSizes.end() ||
        kFileHeaderBytes + dibSize > size)
        return std::nullopt;

    BmpHeader header;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t compression = kRgb;
    std::int64_t paletteEntryBytes = 4;
    std::int64_t coloursUsed = 0;
    if (dibSize == kCoreHeaderBytes) {
        header.width = U16(b, 18);
        height = U16(b, 20);
        planes = U16(b, 22);
        header.bitCount = U16(b, 24);
        paletteEntryBytes = 3;
    } else {
        header.width = I32(b, 18);
        height = I32(b, 22);
        planes = U16(b, 26);
        header.bitCount = U16(b, 28);
        compression = U32(b, 30);
        coloursUsed = U32(b, 46);
    }
    header.topDown = height < 0;
    // A negative height marks rows stored from the top. Negating in 64 bits keeps even the lowest
    // 32-bit value in range.
    header.rows = height < 0 ? -height : height;
    if (header.width <= 0 || header.rows == 0 || header.width > kMaxBmpSide ||
        header.rows > kMaxBmpSide || planes != 1)
        return std::nullopt;
    const std::uint32_t bits = header.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    header.bitFields = compression == kBitFields;
    if (compression != kRgb && !(header.bitFields && (bits == 16 || bits == 32)))
        return std::nullopt;

    // Colour masks follow a 40-byte header; larger headers hold them inside.
    std::int64_t tableBytes = header.bitFields && dibSize == kInfoHeaderBytes ? 12 : 0;
    if (bits <= 8) {
        const std::int64_t maxColours = std::int64_t{1} << bits;
        if (coloursUsed > maxColours)
            return std::nullopt;
        // Zero colours used means a full palette: at 8 bits, 256 entries take 1024 bytes, or 768
        // with the core header's three-byte entries.
        tableBytes += (coloursUsed == 0 ? maxColours : coloursUsed) * paletteEntryBytes;
    }
    if (pixelOffset < kFileHeaderBytes + dibSize + tableBytes)
        return std::nullopt;
    header.pixelOffset = pixelOffset;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 =
    // 16, not 15.
    header.rowBytes = (header.width * bits + 31) / 32 * 4;
    // The side limit checked earlier keeps this product far from overflowing 64 bits.
    if (header.rowBytes * header.rows > size - pixelOffset)
        return std::nullopt;
    return header;
}

} // namespace tesu
