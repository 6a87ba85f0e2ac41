#pragma once

// Qt's own texts (the file dialogs, their questions, error reasons) in Japanese, as every
// other text of the program is, whatever the user's locale.

#include <QTranslator>
#include <memory>

namespace tesu {

// Installs Qt's Japanese translations in the application; they stay in effect while the
// returned translator lives. Null when they are not installed: Qt's texts are then English.
std::unique_ptr<QTranslator> InstallQtTranslations();

} // namespace tesu
