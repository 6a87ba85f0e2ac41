// The manual pages tesu(6) in English and in Japanese: man renders each without a warning, each
// tells what --help and --version tell, and the commands the English page lists are those the
// computer player knows.

#include "support/child_process.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tesu {
namespace {

using test::ProcessResult;
using test::RunProcess;

QProcessEnvironment ManEnvironment() {
    QProcessEnvironment environment = test::EnvironmentWithoutDisplay();
    for (const char* name : {"MANOPT", "MANPAGER", "PAGER", "MAN_KEEP_FORMATTING"})
        environment.remove(name);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANROFFSEQ"), QString());
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
    return environment;
}

QString Tesu(const QString& option) {
    const ProcessResult result =
        RunProcess(TESU_PROGRAM, {option}, test::EnvironmentWithoutDisplay());
    EXPECT_TRUE(result.finished && !result.crashed && result.exitCode == 0)
        << result.err.toStdString();
    return result.out;
}

// Each option, as "-h, --help", with its meaning.
using Options = std::map<std::string, std::string>;

// The page as man shows it on a terminal 200 columns wide, without bold or underline.
QString RenderedPage(const char* file = TESU_MANUAL_PAGE) {
    const ProcessResult result =
        RunProcess(QStringLiteral("man"), {"-E", "UTF-8", "-l", file}, ManEnvironment());
    EXPECT_TRUE(result.finished && !result.crashed && result.exitCode == 0)
        << result.err.toStdString();
    return result.out;
}

// The lines of one section of the rendered page, without its heading.
QStringList Section(const QString& page, const QString& heading) {
    // A non-blank line starting in column 0 is a heading and switches the collecting on or off;
    // indented and blank lines belong to the section before them. A missing heading gives an empty
    // list, which callers read with value(0) as an empty string.
    QStringList lines;
    bool inside = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.front().isSpace())
            inside = line == heading;
        else if (inside)
            lines << line;
    }
    return lines;
}

// Option and meaning of each line of --help's option table, "  -h, --help  show ..." or
// "  --level N  the ...".
Options HelpOptions(const QString& help) {
    static const QRegularExpression row(
        QStringLiteral("^  (-\\S*(?: [^-\\s]\\S*)?(?:, -\\S+)*) {2,}(\\S.*)$"),
        QRegularExpression::MultilineOption);
    Options options;
    for (auto match = row.globalMatch(help); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        options[m.captured(1).toStdString()] = m.captured(2).toStdString();
    }
    return options;
}

// Option and meaning of each entry of the page's OPTIONS: the option on a line of its own,
// its meaning indented below it.
Options PageOptions(const QString& page, const QString& heading = QStringLiteral("OPTIONS")) {
    Options options;
    std::string option;
    for (const QString& line : Section(page, heading)) {
        const std::string text = line.trimmed().toStdString();
        if (text.empty())
            continue;
        if (text.front() == '-' && line.indexOf(QLatin1Char('-')) < 10) {
            option = text;
            options[option];
        } else if (!option.empty()) {
            std::string& meaning = options[option];
            meaning += (meaning.empty() ? "" : " ") + text;
        }
    }
    return options;
}

TEST(ManualPage, EachLanguageRendersWithoutAWarning) {
    const struct {
        const char* file;
        QString nameHeading;
        std::string name;
    } pages[] = {
        {TESU_MANUAL_PAGE, QStringLiteral("NAME"),
         "tesu - board game for two players on a 5 × 5 board"},
        {TESU_JAPANESE_MANUAL_PAGE, QStringLiteral("名前"),
         "tesu - 5 × 5 の盤で二人で遊ぶボードゲーム"},
    };
    for (const auto& page : pages) {
        const ProcessResult result = RunProcess(
            QStringLiteral("man"), {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page.file},
            ManEnvironment());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err.toStdString(), "") << page.file;
        EXPECT_EQ(
            Section(RenderedPage(page.file), page.nameHeading).value(0).trimmed().toStdString(),
            page.name);
    }
}

// The Japanese page explains --help's options in Japanese; it lists the same ones, with the
// synopsis of --help and the program's version.
TEST(ManualPage, TheJapanesePageListsTheOptionsOfHelpAndTheVersion) {
    const QString help = Tesu(QStringLiteral("--help"));
    const QString page = RenderedPage(TESU_JAPANESE_MANUAL_PAGE);
    std::vector<std::string> helpNames;
    for (const auto& [option, meaning] : HelpOptions(help))
        helpNames.push_back(option);
    std::vector<std::string> pageNames;
    for (const auto& [option, meaning] : PageOptions(page, QStringLiteral("オプション"))) {
        pageNames.push_back(option);
        EXPECT_FALSE(meaning.empty()) << option;
    }
    EXPECT_EQ(pageNames, helpNames);
    EXPECT_EQ(
        Section(page, QStringLiteral("書式")).value(0).trimmed().toStdString(),
        help.section(QLatin1Char('\n'), 0, 0).mid(QStringLiteral("Usage: ").size()).toStdString());
    const QString version = Tesu(QStringLiteral("--version")).trimmed().mid(5);
    EXPECT_TRUE(
        page.trimmed().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("TESU ") + version))
        << page.trimmed().section(QLatin1Char('\n'), -1).toStdString();
}

TEST(ManualPage, ListsTheOptionsOfHelpWithTheSameMeaning) {
    const Options help = HelpOptions(Tesu(QStringLiteral("--help")));
    // Without these two checks, a pattern that matched nothing could leave two empty maps that
    // compare equal.
    ASSERT_TRUE(help.contains("-h, --help"));
    ASSERT_TRUE(help.contains("-v, --version"));
    EXPECT_EQ(PageOptions(RenderedPage()), help);
}

TEST(ManualPage, NamesEveryOptionThatHelpNames) {
    const QString help = Tesu(QStringLiteral("--help"));
    const QString page = RenderedPage();
    // The look-behind skips dashes inside words and after quotes, so "two-player" names no option.
    static const QRegularExpression option(QStringLiteral("(?<![\\w\"'-])--?[A-Za-z][\\w-]*"));
    int named = 0;
    for (auto match = option.globalMatch(help); match.hasNext(); ++named) {
        const QString name = match.next().captured();
        // The bounds on both sides keep "-h" from being found inside "--help".
        const QRegularExpression inPage(QStringLiteral("(?<![\\w-])") +
                                        QRegularExpression::escape(name) +
                                        QStringLiteral("(?![\\w-])"));
        EXPECT_TRUE(page.contains(inPage)) << name.toStdString();
    }
    // Guards against a pattern that finds nothing; the count includes repeats, and -h, --help, -v
    // and --version already make four.
    EXPECT_GE(named, 4);
}

TEST(ManualPage, HasTheSynopsisOfHelpAndTheProgramVersion) {
    const QString page = RenderedPage();
    const QString usage = Tesu(QStringLiteral("--help")).section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(usage.startsWith(QStringLiteral("Usage: "))) << usage.toStdString();
    EXPECT_EQ(Section(page, QStringLiteral("SYNOPSIS")).value(0).trimmed().toStdString(),
              usage.mid(QStringLiteral("Usage: ").size()).toStdString());

    const QString version = Tesu(QStringLiteral("--version")).trimmed();
    ASSERT_TRUE(version.startsWith(QStringLiteral("tesu "))) << version.toStdString();
    const QString footer = page.trimmed().section(QLatin1Char('\n'), -1);
    // The version follows the five characters of "tesu ". The closing space makes the match end
    // there: version 1.2 is not satisfied by a footer with 1.20.
    EXPECT_TRUE(footer.startsWith(QStringLiteral("TESU ") + version.mid(5) + QLatin1Char(' ')))
        << footer.toStdString();
}

// Each entry of COMPUTER PLAYER is a command, its name in lower case at the start of a line
// after a blank one; sent to "tesu --engine" in the page's order, none is unknown.
TEST(ManualPage, ListsCommandsTheComputerPlayerKnows) {
    QStringList commands;
    QString previous = QStringLiteral("-");
    static const QRegularExpression entry(QStringLiteral("^ {7}([a-z]+)(?: |$)"));
    for (const QString& line : Section(RenderedPage(), QStringLiteral("COMPUTER PLAYER"))) {
        const QRegularExpressionMatch match = entry.match(line);
        if (previous.trimmed().isEmpty() && match.hasMatch())
            commands << match.captured(1);
        previous = line;
    }
    ASSERT_GE(commands.size(), 10) << commands.join(' ').toStdString();
    EXPECT_EQ(commands.front(), QStringLiteral("uci"));
    EXPECT_EQ(commands.back(), QStringLiteral("quit"));

    QProcess tesu;
    tesu.setProcessEnvironment(test::EnvironmentWithoutDisplay());
    tesu.start(QStringLiteral(TESU_PROGRAM), {QStringLiteral("--engine")});
    ASSERT_TRUE(tesu.waitForStarted(10000));
    tesu.write((commands.join('\n') + '\n').toUtf8());
    tesu.closeWriteChannel();
    ASSERT_TRUE(tesu.waitForFinished(30000));
    EXPECT_EQ(tesu.exitCode(), 0);
    const QString answers = QString::fromUtf8(tesu.readAllStandardOutput());
    EXPECT_TRUE(answers.contains(QStringLiteral("uciok\n"))) << answers.toStdString();
    EXPECT_FALSE(answers.contains(QStringLiteral("unknown command"))) << answers.toStdString();
}

} // namespace
} // namespace tesu
