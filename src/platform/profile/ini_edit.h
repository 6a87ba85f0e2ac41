#pragma once

// Changes to the profile's text made in place: the lines of the keys changed are written,
// added or taken out, and every other byte stays as it was, so that what other programs keep
// in the file comes back exactly as they wrote it. A value is spelled as QSettings spells it,
// so that QSettings reads it back.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace tesu {

// A change to one key, "section/entry": its new value, an integer, a text or bytes, or its
// removal.
using IniChanges = QMap<QString, std::optional<QVariant>>;

// The text with the changes made; nothing for a key without a section or a value of another
// kind.
std::optional<QByteArray> EditIniText(const QByteArray& text, const IniChanges& changes);

// How many bytes of the text belong to these sections: from the blank lines before each
// header to the end of its last line.
qsizetype BytesOfSections(const QByteArray& text, const QStringList& sections);

} // namespace tesu
