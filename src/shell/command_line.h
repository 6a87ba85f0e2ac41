#pragma once

// The program's command line, "tesu [FILE]", read before Qt starts and without a display.

#include <QString>
#include <iosfwd>

namespace tesu {

struct CommandLine {
    // False when the program is to end at once with exitCode (after --help, --version or
    // a usage error).
    bool run = true;
    int exitCode = 0;
    // The file to open once the game has started; empty when none was named.
    QString fileName;
};

// Help and version go to out, usage errors to err.
CommandLine ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);
// The same with standard output and standard error.
CommandLine ParseCommandLine(int argc, char** argv);

// True for a regular file (or a link to one) that this user can open for reading. Never
// blocks, not even on a FIFO.
bool IsReadableFile(const QString& path);

} // namespace tesu
