#include "platform/draw/dc.h"

#include "platform/draw/narrow_rows.h"
#include "platform/draw/stock_objects.h"
#include "platform/draw/text_ink.h"

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <utility>

namespace tesu {

namespace {

// The opaque pixel of a colour, made inline: a fill or a side asks for one each time.
QRgb PixelOf(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

static_assert(sizeof(wchar_t) == sizeof(QRgb), "a row is filled as wide characters");

// Contexts draw on 32-bit images (window surfaces and loaded bitmaps are kept so).
bool Drawable(const QImage* image) {
    return image != nullptr && !image->isNull() && image->depth() == 32;
}

// Whether the rectangle lies within the bounds, asked inline: a frame drawn within them needs
// no clipping of its sides.
bool Within(const QRect& rect, const QRect& bounds) {
    return rect.left() >= bounds.left() && rect.top() >= bounds.top() &&
           rect.right() <= bounds.right() && rect.bottom() <= bounds.bottom();
}

// Writes pixels directly, within the bounds: every fill replaces what was there, exactly, and
// costs no more than the pixels it covers. It adds what it fills to the context's drawn area.
class PixelPainter {
public:
    PixelPainter(QImage& image, const QRect& bounds, DrawnRects& drawn)
        : m_bounds(bounds), m_bits(image.bits()), m_stride(image.bytesPerLine()), m_drawn(drawn) {}
    void Fill(const QRect& rect, COLORREF color) { Record(Paint(rect, color)); }
    // Fills without adding to the drawn area, and returns what it filled.
    QRect Paint(const QRect& rect, COLORREF color) {
        const QRect clipped = rect & m_bounds;
        if (!clipped.isEmpty())
            FillRows(clipped, PixelOf(color));
        return clipped;
    }
    void Record(const QRect& rect) { m_drawn.Add(rect); }

    // The outline between the two rectangles, the inner one lying within the outer one with
    // room on every side: its four sides, top, left, right and bottom.
    void FillFrame(const QRect& outline, const QRect& inside, COLORREF color) {
        const QRect sides[] = {
            QRect(QPoint(outline.left(), outline.top()), QPoint(outline.right(), inside.top() - 1)),
            QRect(QPoint(outline.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom())),
            QRect(QPoint(inside.right() + 1, inside.top()),
                  QPoint(outline.right(), inside.bottom())),
            QRect(QPoint(outline.left(), inside.bottom() + 1),
                  QPoint(outline.right(), outline.bottom())),
        };
        const QRgb pixel = PixelOf(color);
        QRect clipped[4];
        for (int i = 0; i < 4; ++i)
            clipped[i] = Within(outline, m_bounds) ? sides[i] : sides[i] & m_bounds;
        // The left and right sides share their rows, which one pass writes unless one is cut.
        const bool pair = clipped[1] == sides[1] && clipped[2] == sides[2];
        for (int i = 0; i < 4; ++i) {
            if (clipped[i].isEmpty())
                continue;
            if (!pair || i == 0 || i == 3)
                FillRows(clipped[i], pixel);
            m_drawn.Add(clipped[i]);
        }
        if (pair)
            FillSides(sides[1], sides[2], pixel);
    }

    // The runs of glyph pixels of a line drawn from the origin, clipped to the box. Returns
    // the rectangle they cover.
    QRect Ink(const TextInk& ink, QPoint origin, const QRect& box, COLORREF color) {
        const QRgb pixel = PixelOf(color);
        const QRect inked = ink.bounds.translated(origin) & box;
        if (inked == ink.bounds.translated(origin)) {
            for (const InkRun& run : ink.runs)
                FillRow(Row(origin.y() + run.y) + origin.x() + run.x, run.length, pixel);
            return inked;
        }
        for (const InkRun& run : ink.runs) {
            const int y = origin.y() + run.y;
            const int left = std::max(origin.x() + run.x, inked.left());
            const int right = std::min(origin.x() + run.x + run.length - 1, inked.right());
            if (y >= inked.top() && y <= inked.bottom() && left <= right)
                std::fill(Row(y) + left, Row(y) + right + 1, pixel);
        }
        return inked;
    }

private:
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(m_bits + y * m_stride); }
    // Two rectangles of the same rows, each narrow.
    void FillSides(const QRect& left, const QRect& right, QRgb pixel) const {
        const qsizetype step = m_stride / qsizetype(sizeof(QRgb));
        QRgb* row = Row(left.top()) + left.left();
        if (left.width() == right.width()) {
            FillNarrowPair(row, step, left.height(), left.width(), right.left() - left.left(),
                           pixel);
            return;
        }
        FillNarrowRows(row, step, left.height(), left.width(), pixel);
        FillNarrowRows(Row(right.top()) + right.left(), step, right.height(), right.width(), pixel);
    }

    // A wide row is filled by the C library's wmemset, whose wchar_t is a 32-bit pixel on
    // Linux: many pixels a store and nothing read, where a copy of a first row would read as
    // much as it writes. A narrow one, such as a frame's side, is cheaper written pixel by
    // pixel.
    void FillRows(const QRect& clipped, QRgb pixel) const {
        const int width = clipped.width();
        QRgb* first = Row(clipped.top()) + clipped.left();
        if (width < kNarrowRow) {
            FillNarrowRows(first, m_stride / qsizetype(sizeof(QRgb)), clipped.height(), width,
                           pixel);
            return;
        }
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            std::wmemset(reinterpret_cast<wchar_t*>(Row(y) + clipped.left()),
                         static_cast<wchar_t>(pixel), static_cast<std::size_t>(width));
    }

    QRect m_bounds;
    uchar* m_bits;
    qsizetype m_stride;
    DrawnRects& m_drawn;
};

// A zero-width pen draws one pixel wide, as a pen of width 1.
int StrokeWidth(const CPen& pen) {
    return std::max(1, pen.Width());
}

// The square a pen of width w covers around the pixel (x, y); for an even width the extra
// pixel lies to the right and below.
QRect PenSquare(int x, int y, int w) {
    return QRect(x - w / 2, y - w / 2, w, w);
}

// The pixels from the start up to, not including, the end, each widened to the pen square.
void StrokeLine(PixelPainter& pixels, CPoint from, CPoint to, const CPen& pen) {
    const int w = StrokeWidth(pen);
    if (from.x == to.x && from.y == to.y)
        return;
    if (from.y == to.y || from.x == to.x) {
        const bool horizontal = from.y == to.y;
        const int a = horizontal ? from.x : from.y;
        const int b = horizontal ? to.x : to.y;
        const int first = b > a ? a : b + 1;
        const int last = b > a ? b - 1 : a;
        const QRect start = horizontal ? PenSquare(first, from.y, w) : PenSquare(from.x, first, w);
        const QRect end = horizontal ? PenSquare(last, from.y, w) : PenSquare(from.x, last, w);
        pixels.Fill(start.united(end), pen.Color());
        return;
    }
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = to.x > from.x ? 1 : -1;
    const int stepY = to.y > from.y ? 1 : -1;
    int error = dx + dy;
    CPoint p = from;
    while (p.x != to.x || p.y != to.y) {
        pixels.Fill(PenSquare(p.x, p.y, w), pen.Color());
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

// Calls draw with each part of the image a context draws on: the whole image, or each
// rectangle of its clip that lies on the image.
template <class Draw> void ForEachBound(const QImage& image, const QRegion* clip, Draw&& draw) {
    if (clip == nullptr) {
        draw(image.rect());
        return;
    }
    for (const QRect& rect : *clip)
        if (const QRect bound = rect & image.rect(); !bound.isEmpty())
            draw(bound);
}

} // namespace

BOOL CDC::CreateCompatibleDC() {
    if (m_memory || m_target != nullptr)
        return FALSE;
    m_memory = true;
    m_bitmap = StockBitmap();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_memory)
        return FALSE;
    m_memory = false;
    m_bitmap = nullptr;
    m_pen = nullptr;
    m_brush = nullptr;
    m_position = {};
    m_bkColor = RGB(255, 255, 255);
    m_textColor = RGB(0, 0, 0);
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen) {
    if (pen == nullptr || pen->IsNull())
        return nullptr;
    CPen* previous = m_pen != nullptr ? m_pen : StockBlackPen();
    m_pen = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (brush == nullptr)
        return nullptr;
    CBrush* previous = m_brush != nullptr ? m_brush : StockWhiteBrush();
    m_brush = brush;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    if (!m_memory || bitmap == nullptr || (bitmap->IsNull() && bitmap != StockBitmap()))
        return nullptr;
    return std::exchange(m_bitmap, bitmap);
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_position, CPoint{x, y});
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_position, CPoint{x, y});
    QImage* image = Target();
    if (!Drawable(image))
        return FALSE;
    const CPen& pen = m_pen != nullptr ? *m_pen : *StockBlackPen();
    if (pen.IsNull())
        return FALSE;
    ForEachBound(*image, Clip(), [&](const QRect& bound) {
        PixelPainter pixels(*image, bound, m_drawn);
        StrokeLine(pixels, from, m_position, pen);
    });
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    QImage* image = Target();
    if (!Drawable(image))
        return FALSE;
    if (left == right || top == bottom)
        return TRUE;
    const CPen& pen = m_pen != nullptr ? *m_pen : *StockBlackPen();
    const CBrush& brush = m_brush != nullptr ? *m_brush : *StockWhiteBrush();
    QRect inside(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QRect outline;
    if (!pen.IsNull()) {
        const int w = StrokeWidth(pen);
        // An inside-frame outline keeps to the figure; a solid one is centred on its edges.
        outline = pen.Style() == PS_INSIDEFRAME
                      ? inside
                      : PenSquare(left, top, w).united(PenSquare(right - 1, bottom - 1, w));
        inside = outline.adjusted(w, w, -w, -w);
    }
    ForEachBound(*image, Clip(), [&](const QRect& bound) {
        PixelPainter pixels(*image, bound, m_drawn);
        if (!pen.IsNull() && inside.isEmpty()) {
            pixels.Fill(outline, pen.Color());
            return;
        }
        if (!pen.IsNull())
            pixels.FillFrame(outline, inside, pen.Color());
        if (!brush.IsHollow())
            pixels.Fill(inside, brush.Color());
    });
    return TRUE;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    m_bkColor = color;
    QImage* image = Target();
    if (!Drawable(image) || cx <= 0 || cy <= 0)
        return;
    ForEachBound(*image, Clip(), [&](const QRect& bound) {
        PixelPainter(*image, bound, m_drawn).Fill(QRect(x, y, cx, cy), color);
    });
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height(), color);
}

int CDC::DrawText(std::string_view utf8Text, CRect* rect) {
    return DrawText(std::span<const std::string_view>(&utf8Text, 1), rect);
}

int CDC::DrawText(std::span<const std::string_view> utf8Pieces, CRect* rect) {
    QImage* image = Target();
    if (rect == nullptr || !Drawable(image))
        return 0;
    const int lineHeight = TextLineHeight();
    const QRect line(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    ForEachBound(*image, Clip(), [&](const QRect& bound) {
        const QRect box = line & bound;
        if (box.isEmpty())
            return;
        int advance = 0;
        for (std::string_view piece : utf8Pieces)
            advance += InkOf(piece).advance;
        // The opaque background covers the glyph cells: the advance of the text times the line.
        QPoint origin(rect->left, rect->top);
        PixelPainter pixels(*image, bound, m_drawn);
        QRect drawn = pixels.Paint(QRect(origin, QSize(advance, lineHeight)) & box, m_bkColor);
        for (std::string_view piece : utf8Pieces) {
            const TextInk& ink = InkOf(piece);
            drawn |= pixels.Ink(ink, origin, box, m_textColor);
            origin.rx() += ink.advance;
        }
        pixels.Record(drawn);
    });
    return lineHeight;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    if (rop != SRCCOPY || source == nullptr)
        return FALSE;
    QImage* target = Target();
    const QImage* from = source->Target();
    if (!Drawable(target) || !Drawable(from))
        return FALSE;
    // Only pixels that exist in both images are copied, row by row; a copy within one
    // image goes through a copy of the source so it never reads what it has just written.
    const QPoint offset(x - xSrc, y - ySrc);
    const QImage ownCopy = from == target ? from->copy() : QImage();
    const QImage& pixels = from == target ? ownCopy : *from;
    ForEachBound(*target, Clip(), [&](const QRect& bound) {
        const QRect copied =
            (QRect(xSrc, ySrc, width, height) & from->rect()) & bound.translated(-offset);
        if (copied.isEmpty())
            return;
        // The strides are asked once: asked for each row, they cost a call into Qt each.
        const qsizetype inStep = pixels.bytesPerLine() / qsizetype(sizeof(QRgb));
        const qsizetype outStep = target->bytesPerLine() / qsizetype(sizeof(QRgb));
        const QRgb* in = reinterpret_cast<const QRgb*>(pixels.constBits()) + copied.top() * inStep +
                         copied.left();
        QRgb* out = reinterpret_cast<QRgb*>(target->bits()) +
                    (copied.top() + offset.y()) * outStep + copied.left() + offset.x();
        CopyRows(out, outStep, in, inStep, copied.height(), copied.width());
        m_drawn.Add(copied.translated(offset));
    });
    return TRUE;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_bkColor, color);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_textColor, color);
}

QImage* CDC::Target() const {
    if (!m_memory)
        return m_target;
    return m_bitmap != nullptr && !m_bitmap->IsNull() ? &m_bitmap->Image() : nullptr;
}

} // namespace tesu
