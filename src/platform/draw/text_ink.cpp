#include "platform/draw/text_ink.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

namespace tesu {

namespace {

constexpr char kDigits[] = "0123456789";
constexpr std::size_t kMostParts = 10; // the parts one rendering is cut into, at most

// Glyphs may reach beyond their cells, above, below and to either side; the margin keeps
// every such pixel on the canvas the line is rendered to. The runs of each part of the line
// go to that part, from the part's glyph cells to the next part's, the first and the last
// taking what lies past the line's ends; false if a run crosses from one part to the next.
bool Render(const QString& text, std::span<const qsizetype> partEnds, std::span<TextInk> parts) {
    const QFont& font = TextFont();
    const int height = TextLineHeight();
    const int margin = height;
    // One layout both places the glyphs and gives the advances: measuring the line apart
    // would shape it a second time.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    std::array<int, kMostParts + 1> edges{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        edges[i + 1] = i + 1 == parts.size()
                           ? qRound(line.horizontalAdvance())
                           : qRound(line.cursorToX(static_cast<int>(partEnds[i])));
        parts[i] = TextInk{};
        parts[i].advance = edges[i + 1] - edges[i];
    }
    const int advance = edges[parts.size()];
    QImage canvas(advance + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(margin, margin));
    }
    // The part a pixel at x of the line belongs to.
    const auto partAt = [&](int x) {
        std::size_t part = 0;
        while (part + 1 < parts.size() && x >= edges[part + 1])
            ++part;
        return part;
    };
    // The canvas's size is asked once: asked for each pixel, it would cost more than the scan.
    const int width = canvas.width();
    const int rows = canvas.height();
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        // Most rows are margin: premultiplied, a pixel without ink is 0, and a row of them
        // is passed over in one sweep.
        QRgb inked = 0;
        for (int x = 0; x < width; ++x)
            inked |= row[x];
        for (int x = 0; inked != 0 && x < width;) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && qAlpha(row[x]) != 0)
                ++x;
            const std::size_t part = partAt(start - margin);
            if (partAt(x - 1 - margin) != part)
                return false;
            TextInk& ink = parts[part];
            const int left = start - margin - edges[part];
            ink.bounds |= QRect(left, y - margin, x - start, 1);
            ink.runs.push_back({static_cast<std::int16_t>(left),
                                static_cast<std::int16_t>(y - margin),
                                static_cast<std::int16_t>(x - start)});
        }
    }
    return true;
}

TextInk Render(const QString& text) {
    TextInk ink;
    const qsizetype end = text.size();
    Render(text, std::span(&end, 1), std::span(&ink, 1));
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

namespace {

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
using InkCache = std::unordered_map<std::string, TextInk, Hash, std::equal_to<>>;

// Apart from the look-up, which each line drawn makes, so that the look-up stays small enough
// to be inlined.
[[gnu::noinline]] const TextInk& RenderInto(InkCache& cache, std::string_view utf8Text) {
    constexpr std::size_t kMostLines = 1024;
    if (cache.size() + kMostParts > kMostLines)
        cache.clear();
    // Numbers are set digit by digit, and the ten digits cost one rendering as one line where
    // no glyph's ink touches its neighbour's.
    if (utf8Text.size() == 1 && utf8Text[0] >= '0' && utf8Text[0] <= '9') {
        std::array<qsizetype, kMostParts> ends{};
        for (std::size_t i = 0; i < ends.size(); ++i)
            ends[i] = static_cast<qsizetype>(i + 1);
        std::array<TextInk, kMostParts> digits;
        if (Render(QString::fromLatin1(kDigits, kMostParts), ends, digits)) {
            const TextInk* wanted = nullptr;
            for (std::size_t i = 0; i < digits.size(); ++i) {
                const auto at = cache.emplace(std::string(1, kDigits[i]), std::move(digits[i]));
                if (kDigits[i] == utf8Text[0])
                    wanted = &at.first->second;
            }
            return *wanted;
        }
    }
    const QString text =
        QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
    return cache.emplace(std::string(utf8Text), Render(text)).first->second;
}

} // namespace

// The game draws the same few lines again and again; the cache is bounded by the number of
// distinct lines it holds. It is looked up by the bytes the caller has, with no conversion.
const TextInk& InkOf(std::string_view utf8Text) {
    static InkCache cache;
    if (auto found = cache.find(utf8Text); found != cache.end())
        return found->second;
    return RenderInto(cache, utf8Text);
}

} // namespace tesu
