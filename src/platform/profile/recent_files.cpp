#include "platform/profile/recent_files.h"

#include "platform/files/file_names.h"
#include "platform/profile/profile.h"

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <string>

namespace tesu {

namespace {

constexpr const char* kSection = CRecentFileList::kSection;
// A path the kernel would take, in bytes.
constexpr qsizetype kMaxEntryBytes = PATH_MAX;

std::string EntryName(int index) {
    return "File" + std::to_string(index + 1);
}

// A name in UTF-8 is stored as text; one with other bytes as those bytes, so that the entry
// still names the file.
QString StoredPath(const CProfile& profile, int index) {
    const QString text = profile.GetString(kSection, EntryName(index), {});
    if (!text.isEmpty())
        return text.size() <= kMaxEntryBytes ? text : QString();
    const QByteArray bytes = profile.GetBinary(kSection, EntryName(index));
    return bytes.size() <= kMaxEntryBytes ? DecodeFileName(bytes) : QString();
}

void StorePath(CProfile& profile, int index, const QString& path) {
    const QByteArray bytes = EncodeFileName(path);
    if (QString::fromUtf8(bytes) == path)
        profile.WriteString(kSection, EntryName(index), path);
    else
        profile.WriteBinary(kSection, EntryName(index), bytes);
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
        const QString path = QDir::cleanPath(StoredPath(profile, i));
        if (!path.isEmpty() && QDir::isAbsolutePath(path) && !m_entries.contains(path))
            m_entries.append(path);
    }
}

void CRecentFileList::WriteList(CProfile& profile) {
    // Merged with the list as it stands under the lock: a list read before it was taken could
    // put another TESU's newer files out.
    profile.Update([&] {
        CRecentFileList stored;
        stored.ReadList(profile);
        QStringList merged = m_added;
        for (const QStringList* more : {&stored.m_entries, &m_entries}) {
            for (const QString& path : *more) {
                if (merged.size() < kMaxEntries && !merged.contains(path))
                    merged.append(path);
            }
        }
        m_entries = merged;
        m_added.clear();
        for (int i = 0; i < kMaxEntries; ++i) {
            if (i < m_entries.size())
                StorePath(profile, i, m_entries[i]);
            else
                profile.RemoveEntry(kSection, EntryName(i));
        }
    });
}

} // namespace tesu
