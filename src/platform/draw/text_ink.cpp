#include "platform/draw/text_ink.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <string>
#include <unordered_map>

namespace tesu {

namespace {

// Glyphs may reach beyond their cells, above, below and to either side; the margin keeps
// every such pixel on the canvas the line is rendered to.
TextInk Render(const QString& text) {
    const QFont& font = TextFont();
    const int height = TextLineHeight();
    const int margin = height;
    // One layout both places the glyphs and gives the advance: measuring the line apart
    // would shape it a second time.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    TextInk ink;
    ink.advance = qRound(line.horizontalAdvance());
    QImage canvas(ink.advance + 2 * margin, height + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(margin, margin));
    }
    // The canvas's size is asked once: asked for each pixel, it would cost more than the scan.
    const int width = canvas.width();
    const int rows = canvas.height();
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width;) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && qAlpha(row[x]) != 0)
                ++x;
            ink.bounds |= QRect(start - margin, y - margin, x - start, 1);
            ink.runs.push_back({static_cast<std::int16_t>(start - margin),
                                static_cast<std::int16_t>(y - margin),
                                static_cast<std::int16_t>(x - start)});
        }
    }
    return ink;
}

} // namespace

// Full hinting keeps the unsmoothed glyphs evenly spaced.
const QFont& TextFont() {
    static const QFont font = [] {
        QFont f(QGuiApplication::font().family());
        f.setPixelSize(12);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }();
    return font;
}

int TextLineHeight() {
    static const int height = QFontMetrics(TextFont()).height();
    return height;
}

// The game draws the same few lines again and again; the cache is bounded by the number of
// distinct lines it holds. It is looked up by the bytes the caller has, with no conversion.
const TextInk& InkOf(std::string_view utf8Text) {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    static std::unordered_map<std::string, TextInk, Hash, std::equal_to<>> cache;
    constexpr std::size_t kMostLines = 1024;
    if (auto found = cache.find(utf8Text); found != cache.end())
        return found->second;
    if (cache.size() >= kMostLines)
        cache.clear();
    const QString text =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    return cache.emplace(std::string(utf8Text), Render(text)).first->second;
}

} // namespace tesu
