#pragma once

// A program that links tesu_allocation_count has every allocation pass through its operator
// new, which counts it, so that a test or a benchmark can show that some code makes none.

namespace tesu::test {

// How many allocations the program has made so far.
long Allocations();

} // namespace tesu::test
