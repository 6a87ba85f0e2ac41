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
    m_entries.removeAll(absolute);
    m_entries.prepend(absolute);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

void CRecentFileList::ReadList(const CProfile& profile) {
    m_entries.clear();
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString path = QDir::cleanPath(profile.GetString(kSection, EntryName(i), {}));
        if (!path.isEmpty() && QDir::isAbsolutePath(path) && !m_entries.contains(path))
            m_entries.append(path);
    }
}

void CRecentFileList::WriteList(CProfile& profile) const {
    for (int i = 0; i < kMaxEntries; ++i) {
        if (i < m_entries.size())
            profile.WriteString(kSection, EntryName(i), m_entries[i]);
        else
            profile.RemoveEntry(kSection, EntryName(i));
    }
}

} // namespace tesu
