/*
 * Finds Qt's own message catalogue for the program's text language and hands the caller the
 * installed translator.
 */
#include "shell/start/qt_translations.h"

#include "resources/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tesu {

std::unique_ptr<QTranslator> InstallQtTranslations() {
    auto translator = std::make_unique<QTranslator>();
    // A failed load skips the install; either failure destroys the translator on return.
    if (!translator->load(QStringLiteral("qt_") + TextLanguage(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace tesu
