#pragma once

// The lines of an INI text as QSettings finds them, and its keys as QSettings spells them:
// the one reading of the profile's text that everything else in it goes by.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tesu {

struct IniLine {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1; // the first '=' outside quotes, or -1
    bool open = false;     // the text ended inside its quotes or after its backslash

    bool IsEmpty() const { return end <= start; }
};

// Where QSettings starts reading: after a UTF-8 byte order mark.
qsizetype FirstIniByte(QByteArrayView text);

// The next line from `at` as QSettings reads it: leading blanks skipped, a ';' comment at a
// line's start skipped, and the line ended by a line break or a ';' outside quotes; inside
// quotes and after a backslash a line break does not end it. Empty at the end of the text.
IniLine NextIniLine(QByteArrayView text, qsizetype& at);

// A section's name or a key as QSettings decodes it: '\' stands for '/', "%XX" and "%UXXXX"
// for a character.
QString UnescapedIniKey(QByteArrayView key);
// The way QSettings writes a section's name or a key.
QByteArray EscapedIniKey(const QString& key);

} // namespace tesu
