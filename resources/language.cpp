/*
 * Keeps the language in use together with its translator and looks texts up in it.
 * UseDesktopLanguage passes the system's languages and the built-in translations to
 * ChooseLanguage, and UseLanguage loads the result into the state that TranslateText and
 * TextLanguage read. The translator is asked directly and not installed in an application object.
 */
#include "resources/language.h"

#include "resources/string_table.h"

#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <utility>

namespace tesu {

namespace {

const QString kTranslationFolder = QStringLiteral(":/i18n");
const QString kTranslationPrefix = QStringLiteral("tesu_");
const QString kTranslationSuffix = QStringLiteral(".qm");

struct Language {
    QString name = QString::fromLatin1(kSourceLanguage);
    std::unique_ptr<QTranslator> translator; // null for the source language
};

Language& InUse() {
    static Language language;
    return language;
}

} // namespace

// The order of uiLanguages decides. With only "en" built in, "fr-FR", "en-US", "en" gives "en",
// but "ja-JP" ahead of "en" gives "ja". A translation has to match the whole name: "en-US" becomes
// "en_US", which does not match "en".
QString ChooseLanguage(const QString& localeName, const QStringList& uiLanguages,
                       const QStringList& translations) {
    const QString source = QString::fromLatin1(kSourceLanguage);
    if (localeName == QLatin1String("C"))
        return source;
    for (const QString& wanted : uiLanguages) {
        // Qt writes "en-US", a translation's file "tesu_en_US.qm".
        const QString name = QString(wanted).replace(QLatin1Char('-'), QLatin1Char('_'));
        if (name.section(QLatin1Char('_'), 0, 0) == source)
            return source;
        if (translations.contains(name))
            return name;
    }
    return source;
}

// The names are compared as they are: a name filter would build a regular expression.
QStringList BuiltInTranslations() {
    QStringList languages;
    for (const QString& file : QDir(kTranslationFolder).entryList(QDir::Files)) {
        // The length of the language's name: "tesu_en.qm" has 10 characters, less 5 and 3 leaves
        // 2. It is negative for a file name too short to hold both prefix and suffix.
        const qsizetype length =
            file.size() - kTranslationPrefix.size() - kTranslationSuffix.size();
        if (length >= 0 && file.startsWith(kTranslationPrefix) && file.endsWith(kTranslationSuffix))
            languages << file.mid(kTranslationPrefix.size(), length);
    }
    return languages;
}

bool UseLanguage(const QString& name) {
    // Loaded into a local first, so a failed load returns with the language in use untouched.
    std::unique_ptr<QTranslator> translator;
    if (name != QLatin1String(kSourceLanguage)) {
        translator = std::make_unique<QTranslator>();
        if (!translator->load(kTranslationPrefix + name, kTranslationFolder))
            return false;
    }
    Language& language = InUse();
    language.name = name;
    language.translator = std::move(translator);
    // Has to follow the two assignments, so that texts looked up from here on come from the new
    // language.
    TranslateStringTable();
    return true;
}

void UseDesktopLanguage() {
    const QLocale desktop = QLocale::system();
    UseLanguage(ChooseLanguage(desktop.name(), desktop.uiLanguages(), BuiltInTranslations()));
}

QString TextLanguage() {
    return InUse().name;
}

std::string TranslateText(const char* context, std::string_view source) {
    const QTranslator* translator = InUse().translator.get();
    if (translator == nullptr)
        return std::string(source);
    // The copy supplies the terminating null that translate needs and a string_view need not have.
    const QString translated = translator->translate(context, std::string(source).c_str());
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}

} // namespace tesu
