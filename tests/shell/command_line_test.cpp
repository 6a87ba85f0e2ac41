/*
 * Feeds argument lists to ParseCommandLine and checks the CommandLine it returns along with the
 * text written to its two streams. Parse builds an argument vector as main would receive it and
 * gathers result, output and error text in one Parsed; most tests run a table of cases through it.
 * Three outcomes are kept apart: a run that prints nothing, help or version with exit code 0 and
 * text on the output stream alone, and misuse with exit code 2 and text on the error stream alone.
 */
#include "shell/start/command_line.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tesu {
namespace {

struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> arguments) {
    // The parser expects the program's name in front, so the tests list only what follows it.
    arguments.insert(arguments.begin(), "tesu");
    std::vector<char*> argv;
    // The pointers lead into the strings held by arguments, so the loop goes by reference and the
    // vector must not grow from here until the parser has returned. The insertion above therefore
    // has to come first.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // As in main, a null pointer follows the last argument and is not counted: for {"-v"} the
    // parser gets a count of 2 and three entries.
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    // Both texts start empty and are filled below, since the streams hold them only once the
    // parser has returned.
    Parsed parsed{
        ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, WithoutArgumentsTheGameStarts) {
    const Parsed p = Parse({});
    EXPECT_TRUE(p.line.run);
    EXPECT_TRUE(p.line.fileName.isEmpty());
    EXPECT_FALSE(p.line.engine);
    // Joining the two texts shows in one comparison that neither stream received anything.
    EXPECT_EQ(p.out + p.err, "");
}

// The computer's side and level: 0 and 8 unless given; the last given counts.
TEST(CommandLine, TakesTheComputerAndItsLevel) {
    struct Case {
        std::vector<std::string> arguments;
        int computer, level;
    };
    // A level is accepted without an opponent, as {"--level", "5"} shows, and options may stand on
    // either side of the file name.
    const Case cases[] = {
        {{}, 0, 8},
        {{"--computer", "1"}, 1, 8},
        {{"--computer", "2", "--level", "1"}, 2, 1},
        {{"--level", "3", "game.tesu", "--computer", "2"}, 2, 3},
        {{"--level", "5"}, 0, 5},
        {{"--computer", "1", "--computer", "2"}, 2, 8},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.arguments);
        EXPECT_TRUE(p.line.run);
        EXPECT_EQ(p.line.computerPlayer, c.computer);
        EXPECT_EQ(p.line.level, c.level);
        EXPECT_EQ(p.out + p.err, "");
    }
}

TEST(CommandLine, EngineRunsTheProtocolAndHandsQtNothing) {
    const Parsed p = Parse({"--engine"});
    EXPECT_TRUE(p.line.run);
    EXPECT_TRUE(p.line.engine);
    // Qt options are refused together with --engine, so nothing but the program's name is left to
    // hand on.
    EXPECT_EQ(p.line.qtArguments, std::vector<std::string>{"tesu"});
    EXPECT_EQ(p.out + p.err, "");
    // Help and version still come first.
    EXPECT_FALSE(Parse({"--engine", "--help"}).line.run);
    // --engine stands first and -v still wins, so engine mode must not be settled before the
    // remaining arguments have been read.
    EXPECT_EQ(Parse({"--engine", "-v"}).out, "tesu 1.0.0.1\n");
}

struct NamedFile {
    std::vector<std::string> arguments;
    const char* fileName;
};

// A lone "-" is a file name, and "--" ends the options: {"--", "-v"} names the file "-v", where
// "-v" alone prints the version. An empty argument is accepted and gives an empty name, just as no
// file does.
TEST(CommandLine, TakesOneFileName) {
    const NamedFile cases[] = {
        {{"game.tesu"}, "game.tesu"},
        {{"/tmp/対局.tesu"}, "/tmp/対局.tesu"},
        {{"-"}, "-"},
        {{"--", "--help"}, "--help"},
        {{"--", "-v"}, "-v"},
        {{""}, ""},
    };
    for (const NamedFile& c : cases) {
        const Parsed p = Parse(c.arguments);
        EXPECT_TRUE(p.line.run) << c.fileName;
        // The argument's bytes have to be read as UTF-8; the name with Japanese characters fails
        // under another reading.
        EXPECT_EQ(p.line.fileName, QString::fromUtf8(c.fileName));
        EXPECT_EQ(p.out + p.err, "") << c.fileName;
    }
}

// One case of sorting arguments: what Qt gets, in the given order, and what the parser reads out
// for the program. The last three fields are empty where nothing was given.
struct QtOptions {
    std::vector<std::string> arguments;
    std::vector<std::string> qtArguments; // after the program's name
    const char* fileName;
    const char* platform;
    const char* display;
};

// An option with a value takes the next argument along, whatever it looks like, while -reverse
// stands alone. Both the "-style Fusion" and the "-style=Windows" form are passed on as written,
// and platform keeps its whole value, "xcb:nograb" included.
TEST(CommandLine, HandsQtItsOwnOptionsAndNeverAFileName) {
    const QtOptions cases[] = {
        {{"-platform", "wayland", "game.tesu"},
         {"-platform", "wayland"},
         "game.tesu",
         "wayland",
         ""},
        {{"-display", ":3", "-platform", "xcb:nograb"},
         {"-display", ":3", "-platform", "xcb:nograb"},
         "",
         "xcb:nograb",
         ":3"},
        // As a session manager restarts a program.
        {{"-session", "10d2c3a4b5", "game.tesu"}, {"-session", "10d2c3a4b5"}, "game.tesu", "", ""},
        {{"-style", "Fusion", "-style=Windows"},
         {"-style", "Fusion", "-style=Windows"},
         "",
         "",
         ""},
        {{"-reverse", "-qwindowtitle", "x", "-platformtheme", "gtk3"},
         {"-reverse", "-qwindowtitle", "x", "-platformtheme", "gtk3"},
         "",
         "",
         ""},
        // The value of an option is never the file, nor is a name after "--" an option.
        {{"-style", "game.tesu"}, {"-style", "game.tesu"}, "", "", ""},
        {{"--", "-reverse"}, {}, "-reverse", "", ""},
    };
    for (const QtOptions& c : cases) {
        const Parsed p = Parse(c.arguments);
        const std::string shown = c.arguments.empty() ? "" : c.arguments.front();
        // The table leaves out the program's name, which must come first: for {"-style",
        // "game.tesu"} the full expectation is {"tesu", "-style", "game.tesu"}.
        std::vector<std::string> expected{"tesu"};
        expected.insert(expected.end(), c.qtArguments.begin(), c.qtArguments.end());
        ASSERT_TRUE(p.line.run) << shown << ": " << p.err;
        EXPECT_EQ(p.line.qtArguments, expected) << shown;
        EXPECT_EQ(p.line.fileName, QString::fromUtf8(c.fileName)) << shown;
        EXPECT_EQ(p.line.platform, c.platform) << shown;
        EXPECT_EQ(p.line.display, c.display) << shown;
        EXPECT_EQ(p.out + p.err, "") << shown;
    }
}

// Help wins over a surplus file: {"a", "b"} alone is a usage error, but with --help behind it the
// status is 0. The number of files can thus be judged only after the last argument, unlike an
// unknown option, which is reported even if --help follows.
TEST(CommandLine, HelpGoesToStandardOutputAndEndsWithStatus0) {
    for (const char* option : {"--help", "-h"}) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{option}, {"game.tesu", option}, {"a", "b", option}}) {
            const Parsed p = Parse(arguments);
            EXPECT_FALSE(p.line.run);
            EXPECT_EQ(p.line.exitCode, 0);
            // Searching backwards from position 0 can match only at the very front, so this asks
            // whether the text starts with the usage line.
            EXPECT_EQ(p.out.rfind("Usage: tesu [OPTION]... [FILE]\n", 0), 0u) << p.out;
            EXPECT_NE(p.out.find("--version"), std::string::npos);
            EXPECT_EQ(p.err, "");
        }
    }
}

TEST(CommandLine, VersionIsTheProgramVersion) {
    for (const char* option : {"--version", "-v"}) {
        const Parsed p = Parse({option});
        EXPECT_FALSE(p.line.run);
        EXPECT_EQ(p.line.exitCode, 0);
        // Compared as a whole, so a new program version has to be entered here and in the engine
        // test.
        EXPECT_EQ(p.out, "tesu 1.0.0.1\n");
        EXPECT_EQ(p.err, "");
    }
}

// problem is the first line of the error text with its line break; the two usage lines after it
// are the same for each case and are added in the comparison.
struct Misuse {
    std::vector<std::string> arguments;
    const char* problem;
};

// Values must be in range and plainly written: "+1" and "08" are refused although they could be
// read as 1 and 8, and 100000000000 must not wrap into a valid level. 0 stands for no computer
// only when the option is absent. With several offenders the first is named, so "--engine -reverse
// -style=Fusion" speaks of -reverse.
TEST(CommandLine, MisuseIsAUsageErrorWithStatus2) {
    const Misuse cases[] = {
        {{"--bogus"}, "tesu: unknown option '--bogus'\n"},
        {{"-x"}, "tesu: unknown option '-x'\n"},
        {{"--help=full"}, "tesu: unknown option '--help=full'\n"},
        {{"--bogus", "--help"}, "tesu: unknown option '--bogus'\n"},
        {{"game.tesu", "-platform"}, "tesu: option '-platform' needs a value\n"},
        {{"-session"}, "tesu: option '-session' needs a value\n"},
        {{"--platform", "xcb"}, "tesu: unknown option '--platform'\n"},
        {{"-style"}, "tesu: option '-style' needs a value\n"},
        {{"a.tesu", "b.tesu"},
         "tesu: only one file can be opened, but 'b.tesu' was named as well\n"},
        {{"a", "--", "b"}, "tesu: only one file can be opened, but 'b' was named as well\n"},
        {{"a", "--", "-platform"},
         "tesu: only one file can be opened, but '-platform' was named as well\n"},
        {{"--computer"}, "tesu: option '--computer' needs a value\n"},
        {{"--computer", "3"}, "tesu: invalid value '3' for option '--computer'\n"},
        {{"--computer", "0"}, "tesu: invalid value '0' for option '--computer'\n"},
        {{"--computer", "+1"}, "tesu: invalid value '+1' for option '--computer'\n"},
        {{"--computer", "2", "--level", "9"}, "tesu: invalid value '9' for option '--level'\n"},
        {{"--level", "0"}, "tesu: invalid value '0' for option '--level'\n"},
        {{"--level", "08"}, "tesu: invalid value '08' for option '--level'\n"},
        {{"--level", "100000000000"}, "tesu: invalid value '100000000000' for option '--level'\n"},
        {{"--level"}, "tesu: option '--level' needs a value\n"},
        {{"--computer=2"}, "tesu: unknown option '--computer=2'\n"},
        // What only a window can use.
        {{"--engine", "game.tesu"},
         "tesu: 'game.tesu' cannot go with --engine, which opens no window\n"},
        {{"-platform", "offscreen", "--engine"},
         "tesu: '-platform' cannot go with --engine, which opens no window\n"},
        {{"--engine", "-reverse", "-style=Fusion"},
         "tesu: '-reverse' cannot go with --engine, which opens no window\n"},
        {{"--engine", "--", "--engine"},
         "tesu: '--engine' cannot go with --engine, which opens no window\n"},
        {{"--engine", "--computer", "2"},
         "tesu: '--computer' cannot go with --engine, which opens no window\n"},
    };
    for (const Misuse& c : cases) {
        const Parsed p = Parse(c.arguments);
        EXPECT_FALSE(p.line.run) << c.problem;
        EXPECT_EQ(p.line.exitCode, 2) << c.problem;
        EXPECT_EQ(p.out, "") << c.problem;
        EXPECT_EQ(p.err, std::string(c.problem) + "Usage: tesu [OPTION]... [FILE]\n"
                                                  "Try 'tesu --help' for more information.\n");
    }
}

} // namespace
} // namespace tesu
