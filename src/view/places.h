#pragma once

// The 49 places of the view that a keyboard cursor visits and a screen reader reads: the 25
// board cells, then player 1's 12 hand slots, then player 2's, each in reading order (left to
// right, top to bottom), and which place lies next to which on the screen.

#include "view/layout.h"

#include <cassert>

namespace tesu::layout {

constexpr int kPlaceCount = kCells + 2 * kHandSlots;

// A place by its number, 0 to kPlaceCount - 1. A type of its own: the rules number the cells
// otherwise (CellIndex), and a cell's number passed for a place's would name another square.
class PlaceIndex {
public:
    constexpr explicit PlaceIndex(int index) : m_index(index) {}
    constexpr int Value() const { return m_index; }
    friend constexpr bool operator==(PlaceIndex, PlaceIndex) = default;

private:
    int m_index;
};

// A board cell (a = file, b = rank) or a hand slot (a = col, b = row).
using Place = Hit;

constexpr Place PlaceOfIndex(PlaceIndex index) {
    const int i = index.Value();
    if (i < kCells)
        return {Region::Board, kFiles - 1 - i % kFiles, i / kFiles};
    const int slot = (i - kCells) % kHandSlots;
    const Region hand = i < kCells + kHandSlots ? Region::Hand1 : Region::Hand2;
    return {hand, kHandCols - 1 - slot % kHandCols, slot / kHandCols};
}

// The place must be a cell or a slot.
constexpr PlaceIndex IndexOfPlace(const Place& place) {
    assert(place.region != Region::Elsewhere);
    if (place.region == Region::Board)
        return PlaceIndex{kFiles * place.b + (kFiles - 1 - place.a)};
    const int first = place.region == Region::Hand1 ? kCells : kCells + kHandSlots;
    return PlaceIndex{first + kHandCols * place.b + (kHandCols - 1 - place.a)};
}

// The place of a cell of the rules, and the cell of a board place.
constexpr PlaceIndex PlaceOfCell(int cell) {
    return IndexOfPlace({Region::Board, FileOf(cell), RankOf(cell)});
}
constexpr int CellOfPlace(PlaceIndex index) {
    const Place place = PlaceOfIndex(index);
    return CellIndex(place.a, place.b);
}

// Top-left of the place's 80 x 80 image square.
constexpr CPoint OriginOfPlace(const Place& place) {
    if (place.region == Region::Board)
        return CellOrigin(place.a, place.b);
    return HandOrigin(place.region == Region::Hand1 ? 1 : 2, place.a, place.b);
}

enum class Direction { Left, Up, Right, Down };

// The nearest place in that direction on the screen whose square stands in the same row (left,
// right) or column (up, down); the place itself where there is none. Every panel's rows line up
// with the board's ranks, so the arrows cross between the board and the hands beside it.
constexpr PlaceIndex NeighbourOfPlace(PlaceIndex index, Direction direction) {
    const CPoint from = OriginOfPlace(PlaceOfIndex(index));
    PlaceIndex best = index;
    int bestDistance = 0;
    for (int i = 0; i < kPlaceCount; ++i) {
        const PlaceIndex other{i};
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
