#pragma once

// What the view must show for a state, as the soak test checks it after every click: every
// place its piece's image or the panel colour, framed as the selection says, and the texts of
// the turn and the side to move. Places are compared at pixels that tell all fifteen possible
// contents of an image square apart, which keeps a check after each of 100 000 clicks cheap.

#include "view/tesu_view.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tesu::test {

class ScreenModel {
public:
    // Reads the piece images and picks the sample pixels; fails the test if two of them cannot
    // be told apart.
    void SampleImages();
    // Learns the turn counter for every turn and the side-to-move text for both sides from
    // the surface `repaint` returns after a full repaint of that turn and side.
    void LearnTexts(const std::function<QImage(int turn, int player)>& repaint);

    // Whether the surface shows the document and the view's state. framesShown tells whether
    // the selection's frames were drawn since the last full repaint. The first difference
    // fails the test, its message starting with where.
    bool Shows(const QImage& surface, const CTESUDoc& doc, const CTESUView& view, bool framesShown,
               const std::string& where) const;

private:
    std::vector<QPoint> m_imageSamples, m_frameSamples, m_marginSamples;
    std::array<std::vector<QRgb>, 15> m_expectedImages;
    std::array<QImage, kDrawTurn + 1> m_turnStrips;
    std::array<QImage, 3> m_sideStrips;
};

} // namespace tesu::test
