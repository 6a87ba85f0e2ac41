#include "shell/start/command_line.h"

#include "platform/files/file_names.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "shell/version.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string_view>

namespace tesu {

namespace {

// Qt's standard options as QGuiApplication and QApplication document them: those that take
// the next argument as their value, and those that stand alone.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue{
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-display",         "-geometry",           "-style",         "-stylesheet"};
constexpr std::array<std::string_view, 2> kQtFlags{"-reverse", "-widgetcount"};
// The two options QApplication also takes in the form -option=value.
constexpr std::array<std::string_view, 2> kQtOptionsWithJoinedValue{"-style=", "-stylesheet="};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& options, std::string_view arg) {
    return std::find(options.begin(), options.end(), arg) != options.end();
}

bool IsJoinedQtOption(std::string_view arg) {
    return std::any_of(kQtOptionsWithJoinedValue.begin(), kQtOptionsWithJoinedValue.end(),
                       [arg](std::string_view option) { return arg.starts_with(option); });
}

void PrintHelp(std::ostream& out) {
    out << FindString(IDS_USAGE) << '\n' << FindString(IDS_HELP) << '\n';
}

CommandLine EndWith(int exitCode) {
    CommandLine line;
    line.run = false;
    line.exitCode = exitCode;
    return line;
}

CommandLine UsageError(std::ostream& err, std::string_view problem) {
    err << "tesu: " << problem << '\n'
        << FindString(IDS_USAGE) << '\n'
        << FindString(IDS_TRY_HELP) << '\n';
    return EndWith(2);
}

// The value of a one-digit number from low to high, or nothing.
std::optional<int> DigitIn(std::string_view text, int low, int high) {
    if (text.size() != 1 || text[0] < '0' + low || text[0] > '0' + high)
        return std::nullopt;
    return text[0] - '0';
}

} // namespace

// Options may stand anywhere; the first of --help, --version or an unknown option decides,
// and "--" makes every later argument a file name. Qt sees its own options only, so that it
// never takes a file name for one of them.
CommandLine ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    line.qtArguments.emplace_back(argc > 0 ? argv[0] : "tesu");
    bool haveFile = false;
    std::optional<std::string_view> secondFile;
    bool optionsEnded = false;
    // The first argument that only a window can use.
    std::optional<std::string_view> forWindow;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            PrintHelp(out);
            return EndWith(0);
        } else if (!optionsEnded && (arg == "--version" || arg == "-v")) {
            out << "tesu " << kVersion << '\n';
            return EndWith(0);
        } else if (!optionsEnded && arg == "--engine") {
            line.engine = true;
        } else if (!optionsEnded && OneOf(kQtOptionsWithValue, arg)) {
            if (i + 1 >= argc)
                return UsageError(err, FormatString(IDS_OPTION_NEEDS_VALUE, {arg}));
            const std::string_view value = argv[++i];
            forWindow = forWindow.value_or(arg);
            if (arg == "-platform")
                line.platform = value;
            else if (arg == "-display")
                line.display = value;
            line.qtArguments.emplace_back(arg);
            line.qtArguments.emplace_back(value);
        } else if (!optionsEnded && (arg == "--computer" || arg == "--level")) {
            if (i + 1 >= argc)
                return UsageError(err, FormatString(IDS_OPTION_NEEDS_VALUE, {arg}));
            const std::string_view value = argv[++i];
            const bool computer = arg == "--computer";
            const std::optional<int> number =
                computer ? DigitIn(value, 1, 2) : DigitIn(value, 1, 8);
            if (!number)
                return UsageError(err, FormatString(IDS_BAD_OPTION_VALUE, {arg, value}));
            forWindow = forWindow.value_or(arg);
            (computer ? line.computerPlayer : line.level) = *number;
        } else if (!optionsEnded && (OneOf(kQtFlags, arg) || IsJoinedQtOption(arg))) {
            forWindow = forWindow.value_or(arg);
            line.qtArguments.emplace_back(arg);
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return UsageError(err, FormatString(IDS_UNKNOWN_OPTION, {arg}));
        } else if (!haveFile) {
            haveFile = true;
            forWindow = forWindow.value_or(arg);
            line.fileName = DecodeFileName(argv[i]);
        } else if (!secondFile) {
            secondFile = arg;
        }
    }
    if (secondFile)
        return UsageError(err, FormatString(IDS_ONE_FILE_ONLY, {*secondFile}));
    if (line.engine && forWindow)
        return UsageError(err, FormatString(IDS_NOT_WITH_ENGINE, {*forWindow}));
    return line;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    return ParseCommandLine(argc, argv, std::cout, std::cerr);
}

} // namespace tesu
