/*
 * Cuts a stream into lines of bounded size straight from its buffer, so reaching the end does not
 * set the stream's own eof or fail flags.
 */
#include "engine/line_input.h"

#include <istream>
#include <streambuf>

namespace tesu::engine {

LineRead ReadLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    std::streambuf* const buffer = in.rdbuf();
    if (buffer == nullptr) {
        return LineRead::EndOfInput;
    }
    bool read = false;
    bool tooLong = false;
    for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof());
         c = buffer->sbumpc()) {
        // Set by a newline too, so a blank line comes back as an empty Line, not as EndOfInput.
        read = true;
        if (Traits::to_char_type(c) == '\n') {
            break;
        }
        if (line.size() < maxBytes) {
            line.push_back(Traits::to_char_type(c));
        } else {
            tooLong = true;
        }
    }
    if (!read) {
        return LineRead::EndOfInput;
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

} // namespace tesu::engine
