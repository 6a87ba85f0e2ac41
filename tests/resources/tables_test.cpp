#include "menu_lines.h"
#include "resources/accelerators.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "resources/toolbar.h"

#include <QDirIterator>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tesu {
namespace {

// The names and values of the ids in resources/resource.h, as its definitions spell them.
std::map<std::string, UINT> DefinedIds() {
    QFile header(QStringLiteral(TESU_SOURCE_DIR "/resources/resource.h"));
    EXPECT_TRUE(header.open(QIODevice::ReadOnly)) << "cannot read resource.h";
    const QRegularExpression definition(
        QStringLiteral(R"(constexpr\s+UINT\s+(\w+)\s*=\s*(\w+)\s*;)"));
    std::map<std::string, UINT> ids;
    for (const auto& match : definition.globalMatch(QString::fromUtf8(header.readAll()))) {
        bool number = false;
        const UINT value = match.captured(2).toUInt(&number, 0);
        const auto named = ids.find(match.captured(2).toStdString());
        if (number || named != ids.end())
            ids[match.captured(1).toStdString()] = number ? value : named->second;
    }
    return ids;
}

// The string ids the program's sources name: every IDS_ and IDP_ constant, and whatever
// named constant is loaded as a string.
std::set<std::string> StringIdsTheCodeUses() {
    const QRegularExpression name(QStringLiteral(
        R"(\b((?:AFX_)?ID[SP]_\w+)\b|(?:LoadString|LoadStringResource|FormatString)\(((?:[A-Z0-9]+_)+[A-Z0-9]+)\b)"));
    std::set<std::string> used;
    QDirIterator files(QStringLiteral(TESU_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        for (const auto& match : name.globalMatch(QString::fromUtf8(file.readAll())))
            used.insert(match.captured(match.lastCapturedIndex()).toStdString());
    }
    return used;
}

// The placeholders an entry holds, "%1" to "%9", by number.
std::set<int> Placeholders(std::string_view text) {
    std::set<int> numbers;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            numbers.insert(text[i + 1] - '0');
    return numbers;
}

TEST(StringTable, EachIdHasOneEntryThatFindStringFinds) {
    std::set<UINT> seen;
    for (const StringEntry& entry : StringTable()) {
        EXPECT_TRUE(seen.insert(entry.id).second) << "id " << entry.id << " twice";
        EXPECT_FALSE(entry.text.empty()) << "id " << entry.id;
        EXPECT_EQ(FindString(entry.id), entry.text) << "id " << entry.id;
    }
    EXPECT_EQ(FindString(7), "");
}

TEST(StringTable, HoldsEveryStringIdTheCodeUses) {
    const std::map<std::string, UINT> defined = DefinedIds();
    const std::set<std::string> used = StringIdsTheCodeUses();
    ASSERT_TRUE(used.count("IDS_TURN_COUNTER") && used.count("IDR_DOCUMENT_TEMPLATE"))
        << "the sources were not read";
    for (const std::string& id : used) {
        const auto value = defined.find(id);
        if (value == defined.end()) {
            ADD_FAILURE() << id << " is not defined in resource.h";
            continue;
        }
        EXPECT_FALSE(FindString(value->second).empty()) << id << " has no string";
    }
}

// An entry's placeholders are numbered from %1 on without a gap, so that FormatString's
// arguments go where they are meant to.
TEST(StringTable, PlaceholdersCountUpFromOne) {
    for (const StringEntry& entry : StringTable()) {
        const std::set<int> numbers = Placeholders(entry.text);
        const int highest = numbers.empty() ? 0 : *numbers.rbegin();
        EXPECT_EQ(static_cast<int>(numbers.size()), highest) << entry.text;
    }
}

// A mnemonic is written "(&X)" after its label, at most one to an entry; the labels of the
// customize dialog, which share one window, each have a key of their own. A command's entry
// holds its prompt and its tip, split by one line feed.
TEST(StringTable, MnemonicsAndCommandTextsAreWellFormed) {
    const std::map<std::string, UINT> defined = DefinedIds();
    std::map<char, std::string> dialogKeys;
    for (const auto& [name, id] : defined) {
        const std::string_view text = FindString(id);
        if (text.empty())
            continue;
        const std::size_t amp = text.find('&');
        if (amp != std::string_view::npos) {
            EXPECT_EQ(text.find('&', amp + 1), std::string_view::npos) << name;
            ASSERT_GE(amp, 1u) << name;
            ASSERT_LT(amp + 2, text.size()) << name;
            const std::string wanted = std::string("(&") + text[amp + 1] + ")";
            EXPECT_EQ(text.substr(amp - 1, 4), wanted) << name;
            if (name.starts_with("IDS_CUSTOMIZE_")) {
                const auto [other, fresh] = dialogKeys.emplace(text[amp + 1], name);
                EXPECT_TRUE(fresh) << name << " and " << other->second << " share a key";
            }
        }
        if (name.starts_with("ID_") && !name.starts_with("ID_INDICATOR_")) {
            const std::size_t feed = text.find('\n');
            EXPECT_NE(feed, std::string_view::npos) << name;
            EXPECT_EQ(text.find('\n', feed + 1), std::string_view::npos) << name;
            EXPECT_GT(feed, 0u) << name;
            EXPECT_LT(feed + 1, text.size()) << name;
        }
    }
    EXPECT_GE(dialogKeys.size(), 10u) << "the dialog's labels were not found";
}

// The arguments go in for %1 to %9 in turn; a placeholder without an argument, or a lone '%',
// stays as written.
TEST(StringTable, FormatsAnEntryWithItsArguments) {
    const struct {
        UINT id;
        std::vector<std::string_view> arguments;
        std::string expected;
    } cases[] = {
        {363, {"-x"}, "unknown option '-x'"},
        {356,
         {"w-1", "/run/w-1", "No such file"},
         "cannot open the Wayland display \"w-1\": no compositor accepts connections on /run/w-1 "
         "(No such file)"},
        {353, {"%2"}, "cannot open the Wayland display \"%2\": its socket path %2 is too long"},
        {311, {}, "%1 turn"},
        {311, {"12", "unused"}, "12 turn"},
        {7, {"x"}, ""},
    };
    for (const auto& c : cases) {
        std::string formatted;
        switch (c.arguments.size()) {
        case 0:
            formatted = FormatString(c.id, {});
            break;
        case 1:
            formatted = FormatString(c.id, {c.arguments[0]});
            break;
        case 2:
            formatted = FormatString(c.id, {c.arguments[0], c.arguments[1]});
            break;
        default:
            formatted = FormatString(c.id, {c.arguments[0], c.arguments[1], c.arguments[2]});
            break;
        }
        EXPECT_EQ(formatted, c.expected) << "id " << c.id;
    }
}

TEST(Menus, MainMenuHasItsItemsInOrder) {
    EXPECT_EQ(MenuLines(MainMenu()), kMainMenuLines);
}

TEST(Menus, EditPopupMenuHoldsOneSubmenuWithTheGameCommands) {
    EXPECT_EQ(MenuLines(EditPopupMenu()), kEditPopupMenuLines);
}

TEST(Accelerators, BindTheKeysToTheirCommands) {
    const std::vector<std::pair<std::string, UINT>> expected = {
        {"Ctrl+N", 57600},        {"Ctrl+O", 57601}, {"Ctrl+S", 57603},    {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643}, {"Ctrl+X", 57635}, {"Shift+Del", 57635}, {"Ctrl+C", 57634},
        {"Ctrl+Ins", 57634},      {"Ctrl+V", 57637}, {"Shift+Ins", 57637}, {"F6", 57680},
        {"Shift+F6", 57681},
    };
    std::vector<std::pair<std::string, UINT>> actual;
    for (const Accelerator& accelerator : AcceleratorTable()) {
        actual.emplace_back(std::string(accelerator.keys), accelerator.id);
    }
    EXPECT_EQ(actual, expected);
}

// Every key text is one key combination as Qt reads and writes it, so a misspelt key name
// cannot silently bind nothing.
TEST(Accelerators, KeysAreSingleQtKeySequences) {
    for (const Accelerator& accelerator : AcceleratorTable()) {
        const QString text = QString::fromUtf8(accelerator.keys.data(),
                                               static_cast<qsizetype>(accelerator.keys.size()));
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        EXPECT_EQ(keys.count(), 1) << accelerator.keys;
        EXPECT_EQ(keys.toString(QKeySequence::PortableText), text);
    }
}

TEST(ToolBar, HasEightButtonsAndTwoSeparatorsInOrder) {
    const std::vector<std::pair<UINT, std::string>> expected = {
        {57600, "document-new"},   {57601, "document-open"}, {57603, "document-save"}, {0, ""},
        {57635, "edit-cut"},       {57634, "edit-copy"},     {57637, "edit-paste"},    {0, ""},
        {57607, "document-print"}, {57664, "help-about"},
    };
    std::vector<std::pair<UINT, std::string>> actual;
    for (const ToolBarButton& button : ToolBarButtons()) {
        actual.emplace_back(button.IsSeparator() ? 0 : button.id, std::string(button.icon));
    }
    EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace tesu
