#include "platform/draw/gdi.h"

#include "platform/draw/bmp_pixels.h"

#include <QResource>
#include <QString>

namespace tesu {

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    m_created = true;
    m_style = style;
    m_width = width;
    m_color = color;
    return TRUE;
}

BOOL CPen::DeleteObject() {
    if (!m_created)
        return FALSE;
    m_created = false;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_hollow = false;
    m_color = color;
    return TRUE;
}

BOOL CBrush::DeleteObject() {
    if (m_hollow)
        return FALSE;
    m_hollow = true;
    m_color = 0;
    return TRUE;
}

// The program's own bitmaps are stored uncompressed as plain 24-bit files, whose rows are
// copied straight from the resource; any other file goes through Qt's image reader.
BOOL CBitmap::LoadBitmap(UINT resourceId) {
    const QString path = QStringLiteral(":/bitmaps/%1.bmp").arg(resourceId);
    const QResource resource(path);
    QImage loaded;
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        loaded = Rgb32FromPlainBitmap(resource.data(), resource.size());
    if (loaded.isNull())
        loaded = QImage(path).convertToFormat(QImage::Format_RGB32);
    m_image = loaded;
    return loaded.isNull() ? FALSE : TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (m_image.isNull())
        return FALSE;
    m_image = QImage();
    return TRUE;
}

} // namespace tesu
