#pragma once

// Lines of text in one font, rendered once into the runs of pixels their
// glyphs cover, so that drawing a line again is a few fills and no painter.

#include <QFont>
#include <QRect>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tesu {

// Glyph pixels from (x, y) to (x + length - 1, y), relative to the line's top-left.
struct InkRun {
    std::int16_t x;
    std::int16_t y;
    std::int16_t length;
};

struct TextInk {
    std::vector<InkRun> runs; // row by row, top to bottom
    QRect bounds;             // the rectangle the runs cover
    int advance = 0;          // width of the line's glyph cells, trailing blanks included
};

// The platform's default font at a fixed size, without antialiasing, so that text is drawn in
// exactly two colours. Chosen once, so that nothing done to the application's fonts later
// moves a glyph.
const QFont& TextFont();

// The height of a line of that font.
int TextLineHeight();

// The ink of one line of UTF-8 text; the same line is rendered only once.
const TextInk& InkOf(std::string_view utf8Text);

} // namespace tesu
