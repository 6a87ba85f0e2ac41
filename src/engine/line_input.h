#pragma once

// Lines read from a stream with a bound on their length, so that no input can make the reader
// hold more than the bound.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace tesu::engine {

enum class LineRead {
    Line,       // a line, in full
    TooLong,    // a line longer than the bound: its first bytes, the rest read and dropped
    EndOfInput, // nothing left
};

// Reads the next line into `line`, without its newline; the last line needs none.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t maxBytes);

} // namespace tesu::engine
