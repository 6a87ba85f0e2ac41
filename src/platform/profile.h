#pragma once

// The per-user profile: named integers, strings and byte blocks in sections, kept in an INI file
// <configuration folder>/<organization>/<application>.conf, the folder found by the XDG base
// directory rules. No other file is read.
//
// A damaged profile never stops the program: a value that cannot be read gives the caller's
// default, and a file that cannot be read in full is never written over, so that whatever
// the user had in it stays. Nor does it block it: every write first checks that a regular
// file (or none) stands at the file's place, and waits for the file's lock only briefly. In
// any of these cases, and without a home folder, changes live only until the program ends,
// and one line on stderr says so.

#include "platform/gdi.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <climits>
#include <memory>
#include <string_view>

class QSettings;

namespace tesu {

class CProfile {
public:
    CProfile(const QString& organization, const QString& application);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // The stored integer, or defaultValue when it is missing, not an integer or outside
    // minValue .. maxValue.
    int GetInt(std::string_view section, std::string_view entry, int defaultValue,
               int minValue = INT_MIN, int maxValue = INT_MAX) const;
    BOOL WriteInt(std::string_view section, std::string_view entry, int value);

    // The stored text, or defaultValue when it is missing or not a single text.
    QString GetString(std::string_view section, std::string_view entry, QString defaultValue) const;
    BOOL WriteString(std::string_view section, std::string_view entry, const QString& value);

    // The stored bytes, or empty when they are missing or were not stored as bytes.
    QByteArray GetBinary(std::string_view section, std::string_view entry) const;
    BOOL WriteBinary(std::string_view section, std::string_view entry, const QByteArray& value);

    BOOL RemoveEntry(std::string_view section, std::string_view entry);

    // Takes in what other programs have written to the file since it was last read or written.
    void Reload();

    const QString& FileName() const { return m_fileName; }
    // False once the file is known to be damaged or unwritable: changes are then kept in memory.
    bool SavesToFile() const { return m_settings != nullptr; }

private:
    QVariant Value(std::string_view section, std::string_view entry) const;
    BOOL Store(std::string_view section, std::string_view entry, const QVariant* value);
    bool FileStillUsable();
    void KeepInMemory(const QString& reason);

    QString m_fileName;
    std::unique_ptr<QSettings> m_settings;
    QMap<QString, QVariant> m_memory;
};

} // namespace tesu
