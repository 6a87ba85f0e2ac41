#pragma once

// The area a device context has drawn, gathered as rectangles and made a region only when it is
// asked for: a region united with one rectangle after another costs more with each of them.

#include <QRect>
#include <QRegion>
#include <span>
#include <vector>

namespace tesu {

class DrawnRects {
public:
    void Add(const QRect& rect);
    QRegion Region() const;

private:
    QRegion m_folded;           // what was gathered before the list last reached its bound
    std::vector<QRect> m_rects; // the rectangles since, none empty
};

// The union of the rectangles, as the bands and the order of Qt's own union.
QRegion UnitedRects(std::span<const QRect> rects);

} // namespace tesu
