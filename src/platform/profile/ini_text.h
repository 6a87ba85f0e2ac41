#pragma once

// The profile's text in QSettings' INI form, read and changed in memory. QSettings reads
// files only, so it is handed the text in a memory file of this process: no file outside the
// profile's folder is made or needed, and QSettings never opens the profile itself, which
// only the profile's checked descriptors read and write. Changes are made by EditIniText,
// byte for byte around the lines they change, and read back before they count.

#include "platform/profile/ini_edit.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace tesu {

class IniText {
public:
    struct Values {
        QMap<QString, QVariant> values; // what could be read, also of a damaged text
        QString problem;                // empty when the text can be read in full
    };
    // The values of the text; a line that QSettings would drop on its next write, or a value it
    // cannot read, is a problem.
    static Values Read(const QByteArray& text);

    // The text with the changes made and everything else as it was. Nothing when QSettings
    // would not read the result as the text's values with the changes, or cannot read it.
    static std::optional<QByteArray> Rewrite(const QByteArray& text, const IniChanges& changes);
};

} // namespace tesu
