/*
 * Keeps a short list of absolute paths, newest first, and exchanges it with numbered entries of a
 * profile section. Add records each path in the shown list and in a second list of additions not
 * yet written, which WriteList uses to rank them ahead of the stored entries.
 */
#include "platform/recent_files.h"

#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <string>

namespace tesu {

namespace {

constexpr const char* kSection = "Recent File List";

std::string EntryName(int index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (QStringList* list : {&m_entries, &m_added}) {
        list->removeAll(absolute);
        list->prepend(absolute);
        while (list->size() > kMaxEntries)
            list->removeLast();
    }
}

void CRecentFileList::ReadList(const CProfile& profile) {
    m_entries.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = QDir::cleanPath(profile.GetString(kSection, EntryName(i), {}));
        if (!path.isEmpty() && QDir::isAbsolutePath(path) && !m_entries.contains(path))
            m_entries.append(path);
    }
}

void CRecentFileList::WriteList(CProfile& profile) {
    profile.Reload();
    CRecentFileList stored;
    stored.ReadList(profile);
    // With A added, B, C, A stored and A, D in this list, the result is A, B, C, D. Add has
    // already trimmed m_added to kMaxEntries.
    QStringList merged = m_added;
    for (const QStringList* more : {&stored.m_entries, &m_entries}) {
        for (const QString& path : *more) {
            if (merged.size() < kMaxEntries && !merged.contains(path))
                merged.append(path);
        }
    }
    m_entries = merged;
    m_added.clear();
    // Slots past the end are removed, or a shorter list would leave old paths behind.
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < m_entries.size())
            profile.WriteString(kSection, EntryName(i), m_entries[i]);
        else
            profile.RemoveEntry(kSection, EntryName(i));
    }
}

} // namespace tesu
