#include "platform/profile/ini_text.h"

#include "platform/files/file_descriptor.h"
#include "platform/profile/binary_variants.h"
#include "platform/profile/ini_lines.h"

#include <QSettings>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

// QSettings reads past a line it cannot parse and, the next time it writes the file, leaves
// that line out. Such a line is a section header without its closing bracket, or anything
// other than a blank line, a ';' comment or "key=value". A key that ends in '/' it reads, but
// writes back ending in '\', which it then cannot read. A line that the end of the text leaves
// inside quotes or after a backslash would take in any line written after it. Returns the
// line's number, or 0.
int FirstUnparsableLine(const QByteArray& text) {
    const QByteArrayView all(text);
    qsizetype at = FirstIniByte(text);
    while (at < text.size()) {
        const IniLine line = NextIniLine(text, at);
        if (line.IsEmpty())
            continue;
        const QByteArrayView view = all.sliced(line.start, line.end - line.start);
        const bool readable =
            view.front() == '['
                ? view.contains(']')
                : line.equals >= 0 &&
                      !all.sliced(line.start, line.equals - line.start).trimmed().endsWith('/');
        if (!readable || line.open)
            return static_cast<int>(all.first(line.start).count('\n')) + 1;
    }
    return 0;
}

// The text in a file of memory, named by its descriptor. QSettings takes a file of the same
// name, size and time for one it has read before, so each copy has a time of its own.
class MemoryCopy {
public:
    explicit MemoryCopy(const QByteArray& text)
        : m_fd(::memfd_create("tesu-profile", MFD_CLOEXEC)) {
        static std::atomic<long long> copies = 0;
        qsizetype done = 0;
        while (m_fd.IsOpen() && done < text.size()) {
            const ssize_t n = ::write(m_fd.Get(), text.constData() + done,
                                      static_cast<size_t>(text.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                m_fd.Close();
            else
                done += n;
        }
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(++copies), 0}};
        if (m_fd.IsOpen() && ::futimens(m_fd.Get(), times) != 0)
            m_fd.Close();
    }

    bool IsOpen() const { return m_fd.IsOpen(); }
    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd.Get()); }

private:
    FileDescriptor m_fd;
};

// Whether QSettings reads back what was written: text for an integer or a text, bytes for
// bytes.
bool ReadsBackAs(const QVariant& read, const QVariant& written) {
    if (written.typeId() == QMetaType::QByteArray)
        return read.typeId() == QMetaType::QByteArray &&
               read.toByteArray() == written.toByteArray();
    return read.typeId() == QMetaType::QString && read.toString() == written.toString();
}

} // namespace

IniText::Values IniText::Read(const QByteArray& text) {
    Values read;
    // A binary variant is rebuilt from sizes it states itself; such lines are never decoded.
    const std::optional<QByteArray> safeText = WithoutBinaryVariants(text);
    if (const int line = FirstUnparsableLine(text); line != 0)
        read.problem = QStringLiteral("has a line that cannot be read (line %1)").arg(line);
    else if (safeText)
        read.problem = QStringLiteral("holds a binary value TESU never stores");
    const MemoryCopy copy(safeText.value_or(text));
    if (!copy.IsOpen()) {
        read.problem = QStringLiteral("cannot be read");
        return read;
    }
    QSettings settings(copy.Path(), QSettings::IniFormat);
    // QSettings parses a section, and flags a line it cannot read there, only when the
    // section is first used; allKeys() uses them all.
    const QStringList keys = settings.allKeys();
    if (settings.status() != QSettings::NoError && read.problem.isEmpty())
        read.problem = QStringLiteral("cannot be read");
    for (const QString& key : keys) {
        const QVariant value = settings.value(key);
        // An unreadable "@Variant(...)" would be written back as "@Invalid()".
        if (!value.isValid() && read.problem.isEmpty())
            read.problem = QStringLiteral("holds a value that cannot be read (%1)").arg(key);
        read.values.insert(key, value);
    }
    return read;
}

std::optional<QByteArray> IniText::Rewrite(const QByteArray& text, const IniChanges& changes) {
    std::optional<QByteArray> edited = EditIniText(text, changes);
    if (!edited)
        return std::nullopt;
    const Values before = Read(text);
    const Values after = Read(*edited);
    if (!before.problem.isEmpty() || !after.problem.isEmpty())
        return std::nullopt;
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const auto read = after.values.constFind(change.key());
        if (change.value() ? read == after.values.cend() || !ReadsBackAs(*read, *change.value())
                           : read != after.values.cend())
            return std::nullopt;
    }
    for (auto value = after.values.begin(); value != after.values.end(); ++value)
        if (!changes.contains(value.key()) && before.values.value(value.key()) != value.value())
            return std::nullopt;
    for (auto value = before.values.begin(); value != before.values.end(); ++value)
        if (!changes.contains(value.key()) && !after.values.contains(value.key()))
            return std::nullopt;
    return edited;
}

} // namespace tesu
