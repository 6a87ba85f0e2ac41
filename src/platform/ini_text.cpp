#include "platform/ini_text.h"

#include "platform/binary_variants.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

namespace tesu {

namespace {

// QSettings reads past a line it cannot parse and, the next time it writes the file, leaves
// that line out. Such a line is a section header without its closing bracket, or anything
// other than a blank line, a ';' comment or "key=value". A key that ends in '/' it reads, but
// writes back ending in '\', which it then cannot read. Returns the line's number, or 0.
int FirstUnparsableLine(const QByteArray& text) {
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')
                ? line.contains(']')
                : line.contains('=') && !line.left(line.indexOf('=')).trimmed().endsWith('/'))
            continue;
        return number;
    }
    return 0;
}

} // namespace

IniText::IniText() = default;
IniText::~IniText() = default;

// Each copy has a name of its own: QSettings may take a file of the same name, size and time
// for one it has read before.
std::optional<QString> IniText::Copy(const QByteArray& text) {
    if (m_folder == nullptr)
        m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return std::nullopt;
    const QString name = m_folder->filePath(QStringLiteral("copy%1.ini").arg(++m_copies));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush())
        return std::nullopt;
    return name;
}

IniText::Values IniText::Read(const QByteArray& text) {
    Values read;
    // A binary variant is rebuilt from sizes it states itself; such lines are never decoded.
    const std::optional<QByteArray> safeText = WithoutBinaryVariants(text);
    if (const int line = FirstUnparsableLine(text); line != 0)
        read.problem = QStringLiteral("has a line that cannot be read (line %1)").arg(line);
    else if (safeText)
        read.problem = QStringLiteral("holds a binary value TESU never stores");
    const std::optional<QString> copy = Copy(safeText.value_or(text));
    if (!copy) {
        read.problem = QStringLiteral("cannot be read");
        return read;
    }
    {
        QSettings settings(*copy, QSettings::IniFormat);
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
    }
    QFile::remove(*copy);
    return read;
}

std::optional<QByteArray> IniText::Rewrite(const QByteArray& text, const Changes& changes) {
    const std::optional<QString> copy = Copy(text);
    if (!copy)
        return std::nullopt;
    bool written = false;
    {
        QSettings settings(*copy, QSettings::IniFormat);
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            if (change.value())
                settings.setValue(change.key(), *change.value());
            else
                settings.remove(change.key());
        }
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    QFile file(*copy);
    std::optional<QByteArray> result;
    if (written && file.open(QIODevice::ReadOnly))
        result = file.readAll();
    file.close();
    QFile::remove(*copy);
    return result;
}

} // namespace tesu
