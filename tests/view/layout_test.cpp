// Where a press lands: the hit regions with their inclusive bounds and 89-pixel last bands;
// the places' numbers, and a press by place landing where a click at the place does.

#include "view/layout.h"
#include "view/places.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>

namespace tesu::layout {
namespace {

// A table of press points, each with the region and the two indices HitTest must return for it,
// drives one parameterised test body. Many points straddle a boundary by a single pixel, so a
// bound that moves by one fails a row.
struct HitCase {
    int x, y;
    Region region;
    int a, b;
};

// googletest finds this by argument-dependent lookup and names a failing case by its point instead
// of dumping raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, MapsThePointToItsCellOrSlot) {
    const HitCase& c = GetParam();
    const Hit hit = HitTest({c.x, c.y});
    EXPECT_EQ(hit.region, c.region);
    // Outside the regions the indices are not checked, so the zeros in those rows are fillers.
    if (c.region != Region::Elsewhere) {
        EXPECT_EQ(hit.a, c.a);
        EXPECT_EQ(hit.b, c.b);
    }
}

// Columns count from the right. The board starts at x = 282, so 642 is 360 pixels in, the fifth
// band and a = 0, while 641 is still in the fourth and a = 1.
INSTANTIATE_TEST_SUITE_P(
    Bounds, HitTestTable,
    ::testing::Values(
        HitCase{730, 452, Region::Board, 0, 4}, HitCase{282, 4, Region::Board, 4, 0},
        HitCase{642, 364, Region::Board, 0, 4}, HitCase{641, 363, Region::Board, 1, 3},
        HitCase{371, 93, Region::Board, 4, 0}, HitCase{372, 94, Region::Board, 3, 1},
        HitCase{731, 200, Region::Elsewhere, 0, 0}, HitCase{281, 200, Region::Elsewhere, 0, 0},
        HitCase{500, 453, Region::Elsewhere, 0, 0}, HitCase{900, 93, Region::Elsewhere, 0, 0},
        HitCase{4, 4, Region::Hand2, 2, 0}, HitCase{272, 362, Region::Hand2, 0, 3},
        HitCase{184, 274, Region::Hand2, 0, 3}, HitCase{183, 273, Region::Hand2, 1, 2},
        HitCase{273, 100, Region::Elsewhere, 0, 0}, HitCase{100, 363, Region::Elsewhere, 0, 0},
        HitCase{1008, 94, Region::Hand1, 0, 0}, HitCase{740, 452, Region::Hand1, 2, 3},
        HitCase{920, 184, Region::Hand1, 0, 1}, HitCase{919, 183, Region::Hand1, 1, 0},
        HitCase{1009, 300, Region::Elsewhere, 0, 0}, HitCase{739, 300, Region::Elsewhere, 0, 0},
        HitCase{10, 480, Region::Elsewhere, 0, 0}));

// Each number names one place and comes back from it, the board's places are the rules' 25
// cells once each, and a click anywhere in a place's image square hits that place: a key or
// the computer pressing the place presses what a click on it would.
TEST(Places, EachNumberIsOnePlaceAndItsImageSquareIsWhereAClickHitsIt) {
    std::array<int, kCells> cellsSeen{};
    for (int i = 0; i < kPlaceCount; ++i) {
        const PlaceIndex index{i};
        const Place place = PlaceOfIndex(index);
        ASSERT_NE(place.region, Region::Elsewhere) << "place " << i;
        EXPECT_EQ(IndexOfPlace(place).Value(), i);
        if (place.region == Region::Board) {
            const int cell = CellOfPlace(index);
            ASSERT_TRUE(cell >= 0 && cell < kCells) << "place " << i;
            ++cellsSeen[static_cast<std::size_t>(cell)];
            EXPECT_EQ(PlaceOfCell(cell).Value(), i);
        }
        const CPoint origin = OriginOfPlace(place);
        for (const CPoint corner : {origin, CPoint{origin.x + kImageSize - 1, origin.y},
                                    CPoint{origin.x, origin.y + kImageSize - 1},
                                    CPoint{origin.x + kImageSize - 1, origin.y + kImageSize - 1}}) {
            const Hit hit = HitTest(corner);
            EXPECT_EQ(hit.region, place.region) << "place " << i;
            EXPECT_EQ(hit.a, place.a) << "place " << i;
            EXPECT_EQ(hit.b, place.b) << "place " << i;
        }
    }
    for (int cell = 0; cell < kCells; ++cell)
        EXPECT_EQ(cellsSeen[static_cast<std::size_t>(cell)], 1) << "cell " << cell;
}

} // namespace
} // namespace tesu::layout
