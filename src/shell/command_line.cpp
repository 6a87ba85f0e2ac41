/*
 * Turns the arguments into a CommandLine in one pass, and tests whether a path is a readable
 * regular file. Help, version and an unknown option return from inside the loop, while a second
 * file name is only remembered and reported after it. Results with run false carry exit code 0 for
 * help and version and 2 for a usage error.
 */
#include "shell/command_line.h"

#include <QFile>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

constexpr std::string_view kUsage = "Usage: tesu [OPTION]... [FILE]\n";

void PrintHelp(std::ostream& out) {
    out << kUsage
        << "A board game for two players on a 5 x 5 board.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "A FILE named on the command line is opened as with Open once the game has started.\n";
}

CommandLine UsageError(std::ostream& err, std::string_view problem) {
    err << "tesu: " << problem << '\n' << kUsage << "Try 'tesu --help' for more information.\n";
    return {false, 2, {}};
}

} // namespace

// Options may stand anywhere; the first of --help, --version or an unknown option decides,
// and "--" makes every later argument a file name.
CommandLine ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // A flag rather than a test of fileName, since an empty argument also counts as the first
    // file.
    bool haveFile = false;
    std::optional<std::string_view> secondFile;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            PrintHelp(out);
            return {false, 0, {}};
        } else if (!optionsEnded && (arg == "--version" || arg == "-v")) {
            out << "tesu " << TESU_VERSION << '\n';
            return {false, 0, {}};
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // A lone "-" fails the size test and is taken as a file name.
            return UsageError(err, "unknown option '" + std::string(arg) + "'");
        } else if (!haveFile) {
            haveFile = true;
            line.fileName = QFile::decodeName(argv[i]);
        } else if (!secondFile) {
            // Kept rather than reported at once, so that a later option still decides: "a b
            // --help" prints the help and ends with 0.
            secondFile = arg;
        }
    }
    if (secondFile)
        return UsageError(err, "only one file can be opened, but '" + std::string(*secondFile) +
                                   "' was named as well");
    return line;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    return ParseCommandLine(argc, argv, std::cout, std::cerr);
}

bool IsReadableFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the path's place since stat.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat opened {};
    // Asked again of the open descriptor, since the path may by now name something other than what
    // stat saw.
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(fd);
    return regular;
}

} // namespace tesu
