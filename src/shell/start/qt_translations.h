#pragma once

// Qt's own texts (the file dialogs, their questions, error reasons) in the language of the
// program's texts (resources/language.h): Japanese under the C locale as under Japanese.

#include <QTranslator>
#include <memory>

namespace tesu {

// Installs Qt's translations into TextLanguage() in the application; they stay in effect while
// the returned translator lives. Null when they are not installed: Qt's texts are then
// English.
std::unique_ptr<QTranslator> InstallQtTranslations();

} // namespace tesu
