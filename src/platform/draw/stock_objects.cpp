/*
 * Each function returns the address of one shared object, built on its first call.
 */
#include "platform/draw/stock_objects.h"

namespace tesu {

CBrush* CBrush::NullBrush() {
    // Default construction leaves a brush hollow until CreateSolidBrush runs.
    static CBrush hollow;
    return &hollow;
}

CPen* StockBlackPen() {
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return &pen;
}

CBrush* StockWhiteBrush() {
    static CBrush brush(RGB(255, 255, 255));
    return &brush;
}

CBitmap* StockBitmap() {
    static CBitmap bitmap;
    return &bitmap;
}

} // namespace tesu
