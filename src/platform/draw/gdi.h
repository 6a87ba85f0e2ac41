#pragma once

// The objects a device context (dc.h) draws with: pens, brushes and bitmaps.

#include "platform/types/basic_types.h"

#include <QImage>

namespace tesu {

enum : int { PS_SOLID = 0, PS_INSIDEFRAME = 6 };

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
