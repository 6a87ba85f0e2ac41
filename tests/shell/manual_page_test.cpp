// The manual page tesu(6): man renders it without a warning, and it tells what --help and
// --version tell.

#include "support/child_process.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace tesu {
namespace {

using test_support::ProcessResult;
using test_support::RunProcess;

QProcessEnvironment ManEnvironment() {
    QProcessEnvironment environment = test_support::EnvironmentWithoutDisplay();
    for (const char* name : {"MANOPT", "MANPAGER", "PAGER", "MAN_KEEP_FORMATTING"})
        environment.remove(name);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANROFFSEQ"), QString());
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
    return environment;
}

QString Tesu(const QString& option) {
    const ProcessResult result =
        RunProcess(TESU_PROGRAM, {option}, test_support::EnvironmentWithoutDisplay());
    EXPECT_TRUE(result.finished && !result.crashed && result.exitCode == 0)
        << result.err.toStdString();
    return result.out;
}

// Each option, as "-h, --help", with its meaning.
using Options = std::map<std::string, std::string>;

// The page as man shows it on a terminal 200 columns wide, without bold or underline.
QString RenderedPage() {
    const ProcessResult result = RunProcess(
        QStringLiteral("man"), {"-E", "UTF-8", "-l", TESU_MANUAL_PAGE}, ManEnvironment());
    EXPECT_TRUE(result.finished && !result.crashed && result.exitCode == 0)
        << result.err.toStdString();
    return result.out;
}

// The lines of one section of the rendered page, without its heading.
QStringList Section(const QString& page, const QString& heading) {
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
Options PageOptions(const QString& page) {
    Options options;
    std::string option;
    for (const QString& line : Section(page, QStringLiteral("OPTIONS"))) {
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

TEST(ManualPage, RendersWithoutAWarning) {
    const ProcessResult result = RunProcess(
        QStringLiteral("man"),
        {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", TESU_MANUAL_PAGE}, ManEnvironment());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.toStdString(), "");
    const QString page = RenderedPage();
    EXPECT_EQ(Section(page, QStringLiteral("NAME")).value(0).trimmed().toStdString(),
              "tesu - board game for two players on a 5 × 5 board");
}

TEST(ManualPage, ListsTheOptionsOfHelpWithTheSameMeaning) {
    const Options help = HelpOptions(Tesu(QStringLiteral("--help")));
    ASSERT_TRUE(help.contains("-h, --help"));
    ASSERT_TRUE(help.contains("-v, --version"));
    EXPECT_EQ(PageOptions(RenderedPage()), help);
}

TEST(ManualPage, NamesEveryOptionThatHelpNames) {
    const QString help = Tesu(QStringLiteral("--help"));
    const QString page = RenderedPage();
    static const QRegularExpression option(QStringLiteral("(?<![\\w\"'-])--?[A-Za-z][\\w-]*"));
    int named = 0;
    for (auto match = option.globalMatch(help); match.hasNext(); ++named) {
        const QString name = match.next().captured();
        const QRegularExpression inPage(QStringLiteral("(?<![\\w-])") +
                                        QRegularExpression::escape(name) +
                                        QStringLiteral("(?![\\w-])"));
        EXPECT_TRUE(page.contains(inPage)) << name.toStdString();
    }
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
    EXPECT_TRUE(footer.startsWith(QStringLiteral("TESU ") + version.mid(5) + QLatin1Char(' ')))
        << footer.toStdString();
}

} // namespace
} // namespace tesu
