#pragma once

// The words the platform's interfaces are written in, shared by every room of it and by the
// code above: truth values, unsigned ids and flags, colours as 0x00BBGGRR, points and
// rectangles. Plain C++, so that a header that needs only these includes nothing of Qt.

#include <cstdint>

namespace tesu {

using COLORREF = std::uint32_t; // 0x00BBGGRR
using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct CPoint {
    int x = 0;
    int y = 0;
};

// Covers left .. right - 1 and top .. bottom - 1.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

} // namespace tesu
