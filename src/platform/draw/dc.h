#pragma once

// Drawing with the semantics the game code is written against: a device context with a current
// pen, brush, background colour and position, drawing pixel-exact onto a 32-bit image. No
// antialiasing anywhere.

#include "platform/draw/drawn_rects.h"
#include "platform/draw/gdi.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <span>
#include <string_view>

namespace tesu {

// The raster operation of BitBlt: the source copied as it is.
constexpr DWORD SRCCOPY = 0x00CC0020;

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
