#pragma once

// Asking a program running under callgrind for its counts, and reading them out of a profile.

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

// Sends a running program's callgrind a command such as "--zero" or "--dump", and returns
// once it is carried out.
inline void Control(const char* command, pid_t pid) {
    const std::string line = std::string("callgrind_control ") + command + " " +
                             std::to_string(pid) + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0)
        Fail(line + " failed");
}

} // namespace tesu::probe
