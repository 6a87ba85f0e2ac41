#pragma once

// The language of the program's texts. They are written in Japanese, which serves under the C
// and POSIX locales, under Japanese and for any language without a translation; a translation
// built into the program, ":/i18n/tesu_<language>.qm", serves a desktop that asks for its
// language before Japanese.
//
//     UseDesktopLanguage();   // first thing in main, before any text is read
//     FindString(ID_FILE_NEW) // then in the desktop's language, as are the menus installed

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace tesu {

// The language the texts are written in, as Qt names languages.
inline constexpr char kSourceLanguage[] = "ja";

// The language for a user whose messages locale is named localeName (QLocale::name(): "C" for
// the C and POSIX locales) and who reads uiLanguages, most wanted first, as
// QLocale::uiLanguages() gives them: the first of those that is Japanese or among translations,
// as its translation is named. Japanese when none is, and under the C locale whatever the
// languages say, as gettext has it.
QString ChooseLanguage(const QString& localeName, const QStringList& uiLanguages,
                       const QStringList& translations);

// The languages whose translation is built into the program.
QStringList BuiltInTranslations();

// Uses the translation into language, or the texts as written for kSourceLanguage: from then
// on FindString gives them, and the menus are installed in it. False, with nothing changed,
// when no such translation is built in. Needs no QCoreApplication.
bool UseLanguage(const QString& language);
// UseLanguage with the language chosen for the desktop's (QLocale::system()).
void UseDesktopLanguage();

// The language in use: kSourceLanguage until UseDesktopLanguage chooses another.
QString TextLanguage();

// The translation in use of source, a text marked with QT_TRANSLATE_NOOP(context, ...);
// source itself in Japanese or where the translation has none.
std::string TranslateText(const char* context, std::string_view source);

} // namespace tesu
