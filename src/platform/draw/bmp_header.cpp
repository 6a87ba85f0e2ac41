#include "platform/draw/bmp_header.h"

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

// Where the pixels start and how large the header after the file header is, once the file
// header is seen to be one and both fit in the file.
struct FileFields {
    std::int64_t pixelOffset = 0;
    std::int64_t dibSize = 0;
};

std::optional<FileFields> ReadFileFields(const unsigned char* b, std::int64_t size) {
    if (b == nullptr || size < kFileHeaderBytes + kCoreHeaderBytes || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    const std::int64_t declaredSize = U32(b, 2);
    const FileFields fields{U32(b, 10), U32(b, 14)};
    if (declaredSize > size || fields.pixelOffset >= size)
        return std::nullopt;
    constexpr std::array knownDibSizes{kCoreHeaderBytes, kInfoHeaderBytes, std::int64_t{108},
                                       std::int64_t{124}};
    if (std::find(knownDibSizes.begin(), knownDibSizes.end(), fields.dibSize) ==
            knownDibSizes.end() ||
        kFileHeaderBytes + fields.dibSize > size)
        return std::nullopt;
    return fields;
}

// The fields of a core or an info header, as they stand.
struct DibFields {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative for rows from the top down
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::int64_t paletteEntryBytes = 4;
    std::int64_t coloursUsed = 0;
};

DibFields ReadDibFields(const unsigned char* b, std::int64_t dibSize) {
    DibFields dib;
    if (dibSize == kCoreHeaderBytes) {
        dib.width = U16(b, 18);
        dib.height = U16(b, 20);
        dib.planes = U16(b, 22);
        dib.bitCount = U16(b, 24);
        dib.paletteEntryBytes = 3;
    } else {
        dib.width = I32(b, 18);
        dib.height = I32(b, 22);
        dib.planes = U16(b, 26);
        dib.bitCount = U16(b, 28);
        dib.compression = U32(b, 30);
        dib.coloursUsed = U32(b, 46);
    }
    return dib;
}

// Whether the header is of the plain kinds read here, within the sides allowed.
bool IsPlain(const DibFields& dib) {
    const std::int64_t rows = dib.height < 0 ? -dib.height : dib.height;
    if (dib.width <= 0 || rows == 0 || dib.width > kMaxBmpSide || rows > kMaxBmpSide ||
        dib.planes != 1)
        return false;
    const std::uint32_t bits = dib.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    return dib.compression == kRgb || (dib.compression == kBitFields && (bits == 16 || bits == 32));
}

// The bytes of the colour masks and the palette between the headers and the pixels; nothing
// when more colours are said to be used than the bits can tell apart.
std::optional<std::int64_t> TableBytes(const DibFields& dib, std::int64_t dibSize) {
    // Colour masks follow a 40-byte header; larger headers hold them inside.
    std::int64_t tableBytes = dib.compression == kBitFields && dibSize == kInfoHeaderBytes ? 12 : 0;
    if (dib.bitCount <= 8) {
        const std::int64_t maxColours = std::int64_t{1} << dib.bitCount;
        if (dib.coloursUsed > maxColours)
            return std::nullopt;
        tableBytes += (dib.coloursUsed == 0 ? maxColours : dib.coloursUsed) * dib.paletteEntryBytes;
    }
    return tableBytes;
}

} // namespace

std::optional<BmpHeader> ReadBmpHeader(const unsigned char* b, std::int64_t size) {
    const std::optional<FileFields> file = ReadFileFields(b, size);
    if (!file)
        return std::nullopt;
    const DibFields dib = ReadDibFields(b, file->dibSize);
    if (!IsPlain(dib))
        return std::nullopt;
    const std::optional<std::int64_t> tableBytes = TableBytes(dib, file->dibSize);
    if (!tableBytes || file->pixelOffset < kFileHeaderBytes + file->dibSize + *tableBytes)
        return std::nullopt;
    BmpHeader header;
    header.width = dib.width;
    header.rows = dib.height < 0 ? -dib.height : dib.height;
    header.topDown = dib.height < 0;
    header.bitCount = dib.bitCount;
    header.bitFields = dib.compression == kBitFields;
    header.pixelOffset = file->pixelOffset;
    header.rowBytes = (header.width * header.bitCount + 31) / 32 * 4;
    if (header.rowBytes * header.rows > size - header.pixelOffset)
        return std::nullopt;
    return header;
}

} // namespace tesu
