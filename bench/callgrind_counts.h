#pragma once

// Reading the count out of a callgrind profile.

#include "x_screen.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tesu::probe {

// The number on the profile's line that starts with `key` (such as "summary:" for a whole run
// or "totals:" for a dump); a profile without it fails the measurement.
inline long long CallgrindCount(const std::string& profile, const std::string& key) {
    std::ifstream in(profile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtoll(line.c_str() + key.size(), nullptr, 10);
    }
    Fail("no " + key + " line in the callgrind profile " + profile);
}

} // namespace tesu::probe
