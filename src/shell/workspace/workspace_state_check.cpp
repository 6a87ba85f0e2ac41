#include "shell/workspace/workspace_state_check.h"

#include <cstdint>

namespace tesu {

namespace {

constexpr std::int64_t kMinCoordinate = -32768;
constexpr std::int64_t kMaxCoordinate = 32767;
// The standard bar and ten of the user's own, with room to spare.
constexpr std::int64_t kMaxToolBars = 64;
constexpr std::int64_t kMaxNameBytes = 512;
constexpr std::int64_t kMaxScreens = 64;
// A floating bar is a window of its own, with a backing store of its size: a bar of the most
// buttons fits, one that would take gigabytes does not.
constexpr std::int64_t kMaxFloatingBarPixels = 4 * 1024 * 1024;

// Big-endian fields, as QDataStream writes them. A read past the end fails the reader for good.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& bytes) : m_bytes(bytes) {}

    // Takes 1 to 4 bytes, highest first: 00 00 01 2c gives 300. A failed read returns 0, which can
    // pass for a real value, so a caller that accepts 0 must also look at m_ok or end with AtEnd.
    std::uint32_t Unsigned(int size) {
        if (!m_ok || m_bytes.size() - m_at < size) {
            m_ok = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(m_bytes[m_at++]);
        return value;
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Unsigned(4)); }
    bool IntIn(std::int64_t low, std::int64_t high) {
        const std::int64_t value = Int();
        return m_ok && value >= low && value <= high;
    }
    bool IntIs(std::int64_t expected) { return IntIn(expected, expected); }
    // The read stands before m_ok because it may clear it; tested the other way round, a failed
    // read's 0 would match an expected 0.
    bool ByteIs(std::uint32_t expected) { return Unsigned(1) == expected && m_ok; }
    // A QString: its byte count (0xffffffff for a null one), then UTF-16.
    bool Name() {
        const std::uint32_t bytes = Unsigned(4);
        if (!m_ok)
            return false;
        if (bytes == 0xffffffffu)
            return true;
        // A refused length leaves m_ok set and the text unread, so the caller must stop at false.
        if (bytes % 2 != 0 || bytes > kMaxNameBytes || m_bytes.size() - m_at < bytes)
            return false;
        m_at += static_cast<qsizetype>(bytes);
        return true;
    }
    bool Size() { return IntIn(-1, kMaxCoordinate) && IntIn(-1, kMaxCoordinate); }
    // A QRect as left, top, right, bottom; null is QRect(), whose right and bottom are -1.
    bool Rect(bool mayBeNull) {
        const std::int64_t left = Int();
        const std::int64_t top = Int();
        const std::int64_t right = Int();
        const std::int64_t bottom = Int();
        if (!m_ok)
            return false;
        if (mayBeNull && left == 0 && top == 0 && right == -1 && bottom == -1)
            return true;
        const auto within = [](std::int64_t v) {
            return v >= kMinCoordinate && v <= kMaxCoordinate;
        };
        // The edges are inclusive: a rectangle one pixel wide has right equal to left.
        return within(left) && within(top) && within(right) && within(bottom) && right >= left &&
               bottom >= top;
    }
    bool AtEnd() const { return m_ok && m_at == m_bytes.size(); }

private:
    // Not a copy: the array must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

constexpr std::uint32_t kVersionMarker = 0xff;
constexpr std::uint32_t kDockStateMarker = 0xfd;
constexpr std::uint32_t kToolBarStateMarker = 0xfc;
constexpr int kDockAreas = 4;

bool IsDockCorner(std::int32_t area) {
    return area == 1 || area == 2 || area == 4 || area == 8;
}

// With no dock widgets the count is 0, and only a size and the four corners' areas follow.
bool ReadDockState(FieldReader& in) {
    if (!in.ByteIs(kDockStateMarker) || !in.IntIs(0) || !in.Size())
        return false;
    // A read past the end gives 0, which is no dock area, so cut-off bytes fail here too.
    for (int corner = 0; corner < 4; ++corner) {
        if (!IsDockCorner(in.Int()))
            return false;
    }
    return true;
}

// A bar's geometry as QToolBarAreaLayout packs it: the floating bit, then 16-bit x and 15-bit
// width in the first word, 16-bit y and height in the second. Only a floating bar's is used.
// A read past the end is caught where the whole state must end.
bool ReadBarGeometry(FieldReader& in) {
    const std::uint32_t first = in.Unsigned(4);
    const std::uint32_t second = in.Unsigned(4);
    if ((first & 1u) == 0)
        return true;
    const std::int64_t width = first >> 17;
    const std::int64_t height = second >> 16;
    return width * height <= kMaxFloatingBarPixels;
}

bool ReadToolBarLines(FieldReader& in) {
    if (!in.ByteIs(kToolBarStateMarker))
        return false;
    const std::int32_t lines = in.Int();
    if (lines < 0 || lines > kMaxToolBars)
        return false;
    std::int64_t bars = 0;
    for (std::int32_t line = 0; line < lines; ++line) {
        if (!in.IntIn(0, kDockAreas - 1))
            return false;
        const std::int32_t count = in.Int();
        bars += count;
        if (count < 0 || bars > kMaxToolBars)
            return false;
        for (std::int32_t bar = 0; bar < count; ++bar) {
            // Name, shown and vertical bits, position in the line, preferred size, and the
            // geometry of a floating bar.
            if (!in.Name() || in.Unsigned(1) > 3 || !in.IntIn(kMinCoordinate, kMaxCoordinate) ||
                !in.IntIn(-1, kMaxCoordinate) || !ReadBarGeometry(in))
                return false;
        }
    }
    return true;
}

} // namespace

bool IsSoundBarState(const QByteArray& bytes, int version) {
    FieldReader in(bytes);
    return in.IntIs(kVersionMarker) && in.IntIs(version) && ReadDockState(in) &&
           ReadToolBarLines(in) && in.AtEnd();
}

bool IsSoundPlacement(const QByteArray& bytes) {
    constexpr std::uint32_t kMagic = 0x1D9D0CB;
    FieldReader in(bytes);
    if (in.Unsigned(4) != kMagic || in.Unsigned(2) != 3 || in.Unsigned(2) != 0)
        return false;
    if (!in.Rect(false) || !in.Rect(true) || !in.IntIn(-1, kMaxScreens - 1))
        return false;
    const std::uint32_t maximized = in.Unsigned(1);
    const std::uint32_t fullScreen = in.Unsigned(1);
    if ((maximized != 0 && maximized != 2) || (fullScreen != 0 && fullScreen != 4))
        return false;
    // The screen's width Qt had, which it only keeps: a screen it knew no width of, as on an
    // X server whose RandR reports none, gives 0, and the rectangles are fitted to the screens
    // of the next start all the same.
    return in.IntIn(0, kMaxCoordinate) && in.Rect(false) && in.AtEnd();
}

} // namespace tesu
