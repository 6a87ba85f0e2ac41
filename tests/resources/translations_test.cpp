// The translations of the texts, which are written in Japanese: each .ts file translates every
// text marked in the sources, keeping its placeholders, line feeds and mnemonic; English leaves
// no Japanese in the string table or the menus; no two items of a menu share a mnemonic in any
// language; and the language is chosen from the desktop's.

#include "resources/language.h"
#include "resources/menus.h"
#include "resources/resource.h"
#include "resources/string_table.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tesu {
namespace {

const QString kTranslations = QStringLiteral(TESU_SOURCE_DIR "/resources/translations");

// One text of a .ts file as ReadTs found it. An empty type marks a finished translation, and the
// check of the updated copies demands just that.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished" or "obsolete" where it is not a finished one
};

// Builds each message in steps as the reader streams through the file: a name element sets the
// context for the messages after it, a source element appends a message, and the translation
// element that follows fills in the last one appended. Failures to open or parse the file are
// recorded without ending the test, so the caller still gets the messages read up to then.
std::vector<Message> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            messages.push_back({context, xml.readElementText(), {}, {}});
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            // The attribute has to be read first, because readElementText moves the reader past
            // the start tag that holds it. A tag without a type gives an empty string.
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    // atEnd also turns true on a parse error, so malformed XML ends the loop just as the end of
    // the file does; this check tells the two apart.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

QStringList TsFiles() {
    return QDir(kTranslations).entryList({QStringLiteral("tesu_*.ts")}, QDir::Files);
}

// What a translation must keep of its source: the placeholders, the line feeds (a command's
// prompt and tip) and the mnemonic key, whether written "(&X)" or "&X".
struct Marks {
    // A multiset leaves the order free but not the number: "%1 %2" equals "%2 %1", while "%1 %1"
    // differs from "%1".
    std::multiset<QString> placeholders;
    qsizetype lineFeeds = 0;
    // Lower-cased, and empty if the text has none, so a source without a mnemonic asks for a
    // translation without one.
    QString mnemonic;
    bool operator==(const Marks&) const = default;
};

// Finds the character after the first single ampersand. A doubled ampersand stands for a literal
// one and is passed over as a pair: "(&N)" gives "n" and "A && &B" gives "b". An ampersand at the
// very end has nothing after it and does not count.
QString Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Steps over the second ampersand of the pair, which would otherwise be read together with
        // the next character, so that "&&N" would yield "n".
        ++i;
    }
    return {};
}

Marks MarksOf(const QString& text) {
    Marks marks;
    // Takes the percent sign and a single digit: "%1 of %2" gives {"%1", "%2"}, and "%12" would
    // count as "%1". The bound leaves room for the digit, so a percent sign at the end is no
    // placeholder.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('%') && text[i + 1].isDigit())
            marks.placeholders.insert(text.mid(i, 2));
    marks.lineFeeds = text.count(QLatin1Char('\n'));
    marks.mnemonic = Mnemonic(text);
    return marks;
}

// Spells the marks out for a failure message, since gtest can show a struct without a printer only
// as bytes. The multiset is sorted, so equal placeholders read the same whatever their order in
// the text.
std::string Describe(const Marks& marks) {
    const QStringList placeholders(marks.placeholders.begin(), marks.placeholders.end());
    return "placeholders {" + placeholders.join(QLatin1Char(' ')).toStdString() + "}, " +
           std::to_string(marks.lineFeeds) + " line feeds, mnemonic '" +
           marks.mnemonic.toStdString() + "'";
}

// Tests each UTF-16 unit against CJK punctuation and kana, the ideographs, and the full-width and
// half-width forms. A leftover "、" or full-width parenthesis therefore counts as Japanese just as
// a kana does.
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text of a menu, popups first, with the path to it.
void CollectMenuTexts(const MenuTemplate& menu, const std::string& path,
                      std::vector<std::pair<std::string, std::string>>& texts) {
    for (const MenuTemplate& item : menu.items) {
        if (item.separator)
            continue;
        texts.emplace_back(path, item.text);
        // No test for a popup is needed, as an item without items of its own adds nothing here.
        // The path grows by one text per level, so an entry of popup A is listed under "main menu
        // > A".
        CollectMenuTexts(item, path + " > " + item.text, texts);
    }
}

// Walks both templates afresh at each call, so the result follows the language in use at that
// moment. The order is that of the templates, which lets two results be compared as a whole.
std::vector<std::pair<std::string, std::string>> MenuTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    CollectMenuTexts(MainMenu(), "main menu", texts);
    CollectMenuTexts(EditPopupMenu(), "context menu", texts);
    return texts;
}

// Each menu's items, the popups' as the bar's, take a key of their own.
void ExpectMnemonicsApart(const MenuTemplate& menu, const std::string& path,
                          const QString& language) {
    // Each level has a map of its own, because the recursion below starts a new one; a popup may
    // thus use a key that its parent menu uses too.
    std::map<QString, std::string> keys;
    for (const MenuTemplate& item : menu.items) {
        if (item.separator)
            continue;
        const QString key = Mnemonic(QString::fromStdString(item.text));
        if (!key.isEmpty()) {
            // emplace leaves an existing entry alone and returns it, so on a clash "other" is the
            // item that took the key first and the message can name both.
            const auto [other, fresh] = keys.emplace(key, item.text);
            EXPECT_TRUE(fresh) << language.toStdString() << ", " << path << ": \"" << item.text
                               << "\" and \"" << other->second << "\" share the key "
                               << key.toStdString();
        }
        ExpectMnemonicsApart(item, path + " > " + item.text, language);
    }
}

// The languages to check: the texts as written and every translation built in.
QStringList AllLanguages() {
    return QStringList{QString::fromLatin1(kSourceLanguage)} + BuiltInTranslations();
}

class Translations : public ::testing::Test {
protected:
    // The language in use outlasts a test, so it is set back here, which happens even after a
    // failed assertion. Otherwise the next test would start with the texts of the last language
    // chosen.
    void TearDown() override { UseLanguage(QString::fromLatin1(kSourceLanguage)); }
};

// A text marked in the sources but missing from a .ts file, or changed since it was
// translated, shows up as unfinished once lupdate has brought a copy of the file up to date.
TEST_F(Translations, EachTsFileTranslatesEveryMarkedTextAsItStandsNow) {
    // With no files found the loop would pass without checking anything, so one known file has to
    // be there.
    ASSERT_TRUE(TsFiles().contains(QStringLiteral("tesu_en.ts")));
    for (const QString& name : TsFiles()) {
        // lupdate rewrites the file it is given, so it works on a copy and the source tree stays
        // as it is. Each pass has a folder of its own, removed when the pass ends.
        QTemporaryDir folder;
        const QString copy = folder.filePath(name);
        ASSERT_TRUE(QFile::copy(QDir(kTranslations).filePath(name), copy));
        // Merges the texts now marked under resources into the copy. Those new to the file come in
        // as unfinished, and -no-obsolete drops the ones no longer marked, so that they cannot
        // fail the check below.
        const test::ProcessResult lupdate = test::RunProcess(
            QStringLiteral(TESU_LUPDATE),
            {QStringLiteral("-source-language"), QStringLiteral("ja"), QStringLiteral("-locations"),
             QStringLiteral("none"), QStringLiteral("-no-obsolete"),
             QStringLiteral(TESU_SOURCE_DIR "/resources"), QStringLiteral("-ts"), copy},
            QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(lupdate.finished && lupdate.exitCode == 0) << lupdate.err.toStdString();
        const std::vector<Message> messages = ReadTs(copy);
        // A scan that found hardly any texts would leave the loop below with little to check and
        // let it pass.
        EXPECT_GT(messages.size(), 80u) << name.toStdString() << " holds too few texts";
        for (const Message& message : messages) {
            // Both conditions are needed, as a message can lack a type and still have an empty
            // translation.
            EXPECT_TRUE(message.type.isEmpty() && !message.translation.isEmpty())
                << name.toStdString() << ": \"" << message.source.toStdString()
                << "\" has no finished translation; run the update_translations target and "
                   "translate it";
        }
    }
}

TEST_F(Translations, KeepThePlaceholdersLineFeedsAndMnemonicOfTheirSource) {
    for (const QString& name : TsFiles()) {
        for (const Message& message : ReadTs(QDir(kTranslations).filePath(name))) {
            const Marks source = MarksOf(message.source);
            const Marks translation = MarksOf(message.translation);
            EXPECT_EQ(source, translation)
                << name.toStdString() << ": \"" << message.source.toStdString() << "\" has "
                << Describe(source) << ", but \"" << message.translation.toStdString() << "\" has "
                << Describe(translation);
        }
    }
}

// In English the string table and the menus hold no Japanese, save the names that are keys and
// not shown; the game view's texts stay as they are; and back in Japanese every text is as
// written.
TEST_F(Translations, EnglishLeavesNoJapaneseAndTheViewsTextsAsTheyAre) {
    // The source texts are copied before the language changes. They are the measure both for the
    // texts that English must leave alone and for the return to Japanese at the end.
    std::map<UINT, std::string> written;
    for (const StringEntry& entry : StringTable())
        written[entry.id] = std::string(entry.text);
    const std::vector<std::pair<std::string, std::string>> writtenMenus = MenuTexts();

    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    EXPECT_EQ(TextLanguage(), QStringLiteral("en"));
    for (const auto& [id, text] : written)
        EXPECT_FALSE(HasJapanese(QString::fromUtf8(FindString(id))))
            << id << ": " << FindString(id);
    for (const auto& [path, text] : MenuTexts())
        EXPECT_FALSE(HasJapanese(QString::fromStdString(text))) << path << " > " << text;
    // Exact texts are compared as well, because an empty or wrong string would also be free of
    // Japanese.
    EXPECT_EQ(FindString(ID_FILE_NEW), "Start a new game\nNew");
    EXPECT_EQ(FindString(IDS_ABOUT_TITLE), "About TESU");
    for (const UINT id :
         {IDS_VIEW_BANNER, IDS_TURN_COUNTER, IDS_PLAYER1_LABEL, IDS_PLAYER2_LABEL,
          IDS_PLAYER1_TO_MOVE, IDS_PLAYER2_TO_MOVE, IDS_PLAYER1_WINS, IDS_PLAYER2_WINS,
          IDS_DRAWN_GAME, AFX_IDS_APP_TITLE, IDR_DOCUMENT_TEMPLATE})
        EXPECT_EQ(FindString(id), written[id]) << id;

    ASSERT_TRUE(UseLanguage(QString::fromLatin1(kSourceLanguage)));
    for (const auto& [id, text] : written)
        EXPECT_EQ(FindString(id), text) << id;
    EXPECT_EQ(MenuTexts(), writtenMenus);
    // A language without a translation has to be refused and must leave the one in use unchanged.
    EXPECT_FALSE(UseLanguage(QStringLiteral("xx")));
    EXPECT_EQ(TextLanguage(), QString::fromLatin1(kSourceLanguage));
}

TEST_F(Translations, NoTwoItemsOfAMenuShareAMnemonicInAnyLanguage) {
    // With the source language alone the loop would check no translation at all.
    ASSERT_GE(AllLanguages().size(), 2);
    for (const QString& language : AllLanguages()) {
        // Menus and strings are read in the language in use, so the switch comes first. If it were
        // refused, the checks would look at the previous language under the wrong name.
        ASSERT_TRUE(UseLanguage(language)) << language.toStdString();
        ExpectMnemonicsApart(MainMenu(), "main menu", language);
        ExpectMnemonicsApart(EditPopupMenu(), "context menu", language);
        // The customize dialog's labels and buttons share one window.
        std::map<QString, UINT> dialogKeys;
        // Treats the dialog's ids as one unbroken run of numbers, so a label whose id lies outside
        // these two ends is not compared with the rest.
        for (UINT id = IDS_CUSTOMIZE_CAPTION; id <= IDS_CUSTOMIZE_USER_BAR_NAME; ++id) {
            const QString key = Mnemonic(QString::fromUtf8(FindString(id)));
            if (key.isEmpty())
                continue;
            EXPECT_TRUE(dialogKeys.emplace(key, id).second)
                << language.toStdString() << ": " << FindString(id) << " and "
                << FindString(dialogKeys[key]) << " share the key " << key.toStdString();
        }
        // Texts that had lost their mnemonics could not clash and would pass unseen, so a minimum
        // of distinct keys is asked for.
        EXPECT_GE(dialogKeys.size(), 10u) << language.toStdString();
    }
}

// The cases fix the order of the decision. The C locale gives Japanese whatever the list says;
// otherwise the list is taken in order, and an entry fits by its full name or by its language
// alone, so "en-GB" finds "en" and "pt-BR" finds "pt_BR". If nothing fits, as with German alone or
// an empty list, the answer is Japanese.
TEST(Language, IsTheFirstOfTheDesktopsLanguagesThatIsJapaneseOrTranslated) {
    // A fixed list in place of the built-in translations keeps the cases independent of which .ts
    // files exist.
    const QStringList translated{QStringLiteral("en"), QStringLiteral("pt_BR")};
    struct Case {
        const char* name;
        QString locale;
        QStringList languages;
        QString chosen;
    };
    const Case cases[] = {
        {"C locale", QStringLiteral("C"), {QStringLiteral("C")}, QStringLiteral("ja")},
        {"C locale with LANGUAGE=en, which gettext passes over",
         QStringLiteral("C"),
         {QStringLiteral("en"), QStringLiteral("en-Latn-US"), QStringLiteral("en-US")},
         QStringLiteral("ja")},
        {"en_US",
         QStringLiteral("en_US"),
         {QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")},
         QStringLiteral("en")},
        {"en_GB, by its language",
         QStringLiteral("en_GB"),
         {QStringLiteral("en-GB"), QStringLiteral("en-Latn-GB"), QStringLiteral("en")},
         QStringLiteral("en")},
        {"ja_JP",
         QStringLiteral("ja_JP"),
         {QStringLiteral("ja-JP"), QStringLiteral("ja-Jpan-JP"), QStringLiteral("ja")},
         QStringLiteral("ja")},
        {"Japanese before English",
         QStringLiteral("en_US"),
         {QStringLiteral("ja"), QStringLiteral("en")},
         QStringLiteral("ja")},
        {"German, untranslated, before English",
         QStringLiteral("de_DE"),
         {QStringLiteral("de-DE"), QStringLiteral("de"), QStringLiteral("en")},
         QStringLiteral("en")},
        {"German alone",
         QStringLiteral("de_DE"),
         {QStringLiteral("de-DE"), QStringLiteral("de")},
         QStringLiteral("ja")},
        {"a translation for a territory",
         QStringLiteral("pt_BR"),
         {QStringLiteral("pt-BR"), QStringLiteral("pt")},
         QStringLiteral("pt_BR")},
        {"no languages", QStringLiteral("en_US"), {}, QStringLiteral("ja")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.locale, c.languages, translated), c.chosen) << c.name;
}

} // namespace
} // namespace tesu
