#pragma once

// Drawing primitives with the semantics the game code is written against: a device context
// with a current pen, brush, background colour and position, drawing pixel-exact onto a
// 32-bit image. No antialiasing anywhere.

#include "platform/drawn_rects.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <span>
#include <string_view>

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

// A device context. A window context draws onto a window's surface; a memory context
// (CreateCompatibleDC) draws onto the bitmap selected into it and is deleted when it goes.
class CDC {
public:
    CDC() = default;
    explicit CDC(QImage* target) : m_target(target) {}
    // A context that draws only inside the clip region of its target.
    CDC(QImage* target, const QRegion& clip) : m_target(target), m_clip(clip), m_clipped(true) {}
    virtual ~CDC() { DeleteDC(); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL CreateCompatibleDC();
    BOOL DeleteDC();

    // Each returns the object it replaced, for restoring.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);

    CPoint MoveTo(int x, int y);
    // Draws from the current position up to, not including, (x, y).
    BOOL LineTo(int x, int y);
    // Outline in the current pen, inside in the current brush.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& rect) {
        return Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Opaque fill; the colour stays as the text background.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillSolidRect(const CRect& rect, COLORREF color);
    // One line from the top-left of the rectangle, clipped to it, opaque.
    int DrawText(std::string_view utf8Text, CRect* rect);
    // The same for a line made of pieces set one after another, each rendered once on its own:
    // for pieces the font sets apart, such as the digits of a number, the pixels of the whole
    // line, without a rendering of every line they make.
    int DrawText(std::span<const std::string_view> utf8Pieces, CRect* rect);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);

    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF SetTextColor(COLORREF color);

    // The image this context draws on, or null.
    QImage* Target() const;
    // The pixels drawn on this context so far.
    QRegion DrawnArea() const { return m_drawn.Region(); }

private:
    const QRegion* Clip() const { return m_clipped ? &m_clip : nullptr; }

    QImage* m_target = nullptr;
    QRegion m_clip;
    bool m_clipped = false;
    bool m_memory = false;
    CBitmap* m_bitmap = nullptr;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CPoint m_position;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
    DrawnRects m_drawn;
};

// Selects a pen, brush or bitmap into a context for the life of this object, then selects
// back what it replaced; declared after the object, so that it goes first.
template <class Object> class ScopedSelectObject {
public:
    ScopedSelectObject(CDC& dc, Object& object) : m_dc(dc), m_replaced(dc.SelectObject(&object)) {}
    ~ScopedSelectObject() {
        if (m_replaced != nullptr)
            m_dc.SelectObject(m_replaced);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    CDC& m_dc;
    Object* m_replaced;
};

} // namespace tesu
