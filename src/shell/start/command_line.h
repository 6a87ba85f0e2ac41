#pragma once

// The program's command line, "tesu [OPTION]... [FILE]", read before Qt starts and without a
// display. Qt's standard options (-platform, -display, -session, -style, ...) are passed on;
// "--engine" runs the computer player's text protocol instead of the game's window.

#include <QString>
#include <iosfwd>
#include <string>
#include <vector>

namespace tesu {

struct CommandLine {
    // False when the program is to end at once with exitCode (after --help, --version or
    // a usage error).
    bool run = true;
    int exitCode = 0;
    // The computer player's text protocol on standard input and output, with no window.
    bool engine = false;
    // The file to open once the game has started; empty when none was named.
    QString fileName;
    // What Qt is to see: the program's name and Qt's own standard options with their values,
    // never a file name.
    std::vector<std::string> qtArguments;
    // The values of Qt's -platform and -display options, empty when not given.
    std::string platform;
    std::string display;
    // The player the computer plays, 1 or 2, or 0 for a game of two people; the level of
    // its play and of the hints, 1 to 8.
    int computerPlayer = 0;
    int level = 8;
};

// Help and version go to out, usage errors to err.
CommandLine ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
// The same with standard output and standard error.
CommandLine ParseCommandLine(int argc, char** argv);

} // namespace tesu
