#pragma once

// The 49 places of the view that a keyboard cursor visits and a screen reader reads: the 25
// board cells, then player 1's 12 hand slots, then player 2's, each in reading order (left to
// right, top to bottom), and which place lies next to which on the screen.

#include "view/layout.h"

namespace tesu::layout {

constexpr int kPlaceCount = kCells + 2 * kHandSlots;

// A board cell (a = file, b = rank) or a hand slot (a = col, b = row).
using Place = Hit;

constexpr Place PlaceOfIndex(int index) {
    if (index < kCells)
        return {Region::Board, kFiles - 1 - index % kFiles, index / kFiles};
    const int slot = (index - kCells) % kHandSlots;
    const Region hand = index < kCells + kHandSlots ? Region::Hand1 : Region::Hand2;
    return {hand, kHandCols - 1 - slot % kHandCols, slot / kHandCols};
}

constexpr int IndexOfPlace(const Place& place) {
    switch (place.region) {
    case Region::Board:
        return kFiles * place.b + (kFiles - 1 - place.a);
    case Region::Hand1:
        return kCells + kHandCols * place.b + (kHandCols - 1 - place.a);
    case Region::Hand2:
        return kCells + kHandSlots + kHandCols * place.b + (kHandCols - 1 - place.a);
    case Region::Elsewhere:
        break;
    }
    return -1;
}

// Top-left of the place's 80 x 80 image square.
constexpr CPoint OriginOfPlace(const Place& place) {
    if (place.region == Region::Board)
        return CellOrigin(place.a, place.b);
    return HandOrigin(place.region == Region::Hand1 ? 1 : 2, place.a, place.b);
}

// The point a press at the place is made at.
constexpr CPoint CentreOfPlace(const Place& place) {
    const CPoint origin = OriginOfPlace(place);
    return {origin.x + kImageSize / 2, origin.y + kImageSize / 2};
}

enum class Direction { Left, Up, Right, Down };

// The nearest place in that direction on the screen whose square stands in the same row (left,
// right) or column (up, down); the place itself where there is none. Every panel's rows line up
// with the board's ranks, so the arrows cross between the board and the hands beside it.
constexpr int NeighbourOfPlace(int index, Direction direction) {
    const CPoint from = OriginOfPlace(PlaceOfIndex(index));
    int best = index;
    int bestDistance = 0;
    for (int other = 0; other < kPlaceCount; ++other) {
        const CPoint to = OriginOfPlace(PlaceOfIndex(other));
        const bool across = direction == Direction::Left || direction == Direction::Right;
        if ((across ? to.y != from.y : to.x != from.x))
            continue;
        int distance = 0;
        switch (direction) {
        case Direction::Left:
            distance = from.x - to.x;
            break;
        case Direction::Right:
            distance = to.x - from.x;
            break;
        case Direction::Up:
            distance = from.y - to.y;
            break;
        case Direction::Down:
            distance = to.y - from.y;
            break;
        }
        if (distance > 0 && (best == index || distance < bestDistance)) {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tesu::layout
