#include "platform/draw/drawn_rects.h"

#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace tesu {

namespace {

// A context that draws without end keeps a list no longer than this.
constexpr std::size_t kMostRects = 1024;
// Room made at the first rectangle: a click's frames, a few dozen sides, then fit in it
// without the list growing step by step.
constexpr std::size_t kFirstRects = 128;

using Span = std::pair<int, int>; // first and last column
using Rects = QVarLengthArray<QRect, 64>;
using Edges = QVarLengthArray<int, 128>;
using Spans = QVarLengthArray<Span, 32>;
using Covering = QVarLengthArray<QRect, 32>; // the rectangles over the band at hand

// The rectangles that are not empty, by their tops, and every top and bottom edge among them
// once, in order; an edge is the first row of a band.
void SortedWithEdges(std::span<const QRect> rects, Rects& byTop, Edges& edges) {
    for (const QRect& rect : rects) {
        if (rect.isEmpty())
            continue;
        byTop.append(rect);
        edges.append(rect.top());
        edges.append(rect.bottom() + 1);
    }
    std::sort(byTop.begin(), byTop.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// The columns the rectangles cover, merged where they overlap or touch, from the left.
void MergeSpans(const Covering& covering, Spans& spans) {
    spans.clear();
    for (const QRect& rect : covering)
        spans.append({rect.left(), rect.right()});
    std::sort(spans.begin(), spans.end());
    qsizetype merged = 0;
    for (qsizetype k = 1; k < spans.size(); ++k) {
        if (spans[k].first <= spans[merged].second + 1)
            spans[merged].second = std::max(spans[merged].second, spans[k].second);
        else
            spans[++merged] = spans[k];
    }
    spans.resize(merged + 1);
}

// Whether the band from above on has exactly these spans.
bool SameSpans(const Rects& bands, qsizetype above, const Spans& spans) {
    return above >= 0 && bands.size() - above == spans.size() &&
           std::equal(spans.begin(), spans.end(), bands.begin() + above,
                      [](const Span& span, const QRect& band) {
                          return span.first == band.left() && span.second == band.right();
                      });
}

} // namespace

void DrawnRects::Add(const QRect& rect) {
    if (rect.isEmpty())
        return;
    if (m_rects.capacity() == 0)
        m_rects.reserve(kFirstRects);
    if (m_rects.size() == kMostRects) {
        m_folded = Region();
        m_rects.clear();
    }
    m_rects.push_back(rect);
}

QRegion DrawnRects::Region() const {
    const QRegion gathered = UnitedRects(m_rects);
    return m_folded.isEmpty() ? gathered : m_folded.united(gathered);
}

// Between two neighbouring edges of all the rectangles lies a band that each rectangle covers
// whole or not at all; its spans are those of the rectangles covering it, merged where they
// overlap or touch. A band with the same spans as the band just above it continues it. The
// bands are visited from the top, with the rectangles that cover the band at hand.
QRegion UnitedRects(std::span<const QRect> rects) {
    Rects byTop;
    Edges edges;
    SortedWithEdges(rects, byTop, edges);

    Rects bands;
    Covering covering;
    Spans spans;
    const QRect* next = byTop.begin();
    qsizetype above = -1; // the first rectangle of the band above, if it touches this one
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1] - 1;
        covering.erase(std::remove_if(covering.begin(), covering.end(),
                                      [top](const QRect& rect) { return rect.bottom() < top; }),
                       covering.end());
        for (; next != byTop.end() && next->top() == top; ++next)
            covering.append(*next);
        if (covering.isEmpty()) {
            above = -1;
            continue;
        }
        MergeSpans(covering, spans);
        if (SameSpans(bands, above, spans)) {
            for (qsizetype k = above; k < bands.size(); ++k)
                bands[k].setBottom(bottom);
            continue;
        }
        above = bands.size();
        for (const Span& span : spans)
            bands.append(QRect(QPoint(span.first, top), QPoint(span.second, bottom)));
    }
    QRegion region;
    region.setRects(bands.constData(), static_cast<int>(bands.size()));
    return region;
}

} // namespace tesu
