#pragma once

// The recent-file list: the four files opened or saved last, most recent first, kept in the
// profile as "File1" to "File4" of "Recent File List". A name is kept as the bytes the file
// system has, also where they are not UTF-8, and an entry longer than a path may be is passed
// over.

#include <QString>
#include <QStringList>

namespace tesu {

class CProfile;

class CRecentFileList {
public:
    static constexpr int kMaxEntries = 4;
    // The profile's section of the list.
    static constexpr const char* kSection = "Recent File List";

    // Puts the file first as an absolute path; an entry for the same file moves up, and the
    // oldest entry drops off a full list.
    void Add(const QString& path);
    // Replaces the list by the profile's; empty, relative and repeated entries are passed over.
    void ReadList(const CProfile& profile);
    // Writes the list merged with what the profile holds now, which another TESU may have
    // written: the files added here since the last write first, then the profile's, then the
    // rest of this list, at most four and each once. The list becomes what was written.
    void WriteList(CProfile& profile);
    const QStringList& Entries() const { return m_entries; }

private:
    QStringList m_entries;
    QStringList m_added;
};

} // namespace tesu
