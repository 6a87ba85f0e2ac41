#pragma once

// The objects a device context draws with (dc.h): pens, brushes and bitmaps, and the colours
// and rectangles of the game code's drawing.

#include <QImage>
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

enum : int { PS_SOLID = 0, PS_INSIDEFRAME = 6 };
constexpr DWORD SRCCOPY = 0x00CC0020;

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
};

// Pens, brushes and bitmaps free themselves when they go.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    ~CPen() override { DeleteObject(); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL DeleteObject();
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }
    bool IsNull() const { return !m_created; }

private:
    bool m_created = false;
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    ~CBrush() override { DeleteObject(); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL DeleteObject();
    // A hollow brush fills nothing.
    bool IsHollow() const { return m_hollow; }
    COLORREF Color() const { return m_color; }
    // The hollow brush a frame is drawn with, so that a rectangle is its outline only.
    static CBrush* NullBrush();

private:
    bool m_hollow = true;
    COLORREF m_color = 0;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override { DeleteObject(); }
    // Loads the program's own bitmap resource of that id (":/bitmaps/<id>.bmp").
    BOOL LoadBitmap(UINT resourceId);
    BOOL DeleteObject();
    bool IsNull() const { return m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

private:
    QImage m_image;
};

} // namespace tesu
