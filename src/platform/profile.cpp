#include "platform/profile.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesu {

namespace {

QString Key(std::string_view section, std::string_view entry) {
    const QString name = QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
    if (section.empty())
        return name;
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' + name;
}

// QSettings reads past a line it cannot parse and, the next time it writes the file, leaves
// that line out. Such a line is a section header without its closing bracket, or anything
// other than a blank line, a ';' comment or "key=value". Returns its number, or 0.
int FirstUnparsableLine(const QByteArray& text) {
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') ? line.contains(']') : line.contains('='))
            continue;
        return number;
    }
    return 0;
}

// What stands against handing the existing file at path to QSettings: nothing (empty problem),
// or a problem, and whether QSettings may still open it to read what it can.
struct FileCheck {
    QString problem;
    bool readable = true;
};

FileCheck CheckFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return {};
    // Opening a FIFO or a device could block or worse.
    if (!S_ISREG(info.st_mode))
        return {QStringLiteral("is not a regular file"), false};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {QStringLiteral("cannot be read"), false};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {QStringLiteral("cannot be read"), false};
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {QStringLiteral("is not a regular file"), false};
    if (const int line = FirstUnparsableLine(file.readAll()); line != 0)
        return {QStringLiteral("has a line that cannot be read (line %1)").arg(line), true};
    return {};
}

} // namespace

CProfile::CProfile(QString organization, QString application)
    : m_fileName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
                 organization + '/' + application + QStringLiteral(".conf")) {
    const FileCheck check = CheckFile(m_fileName);
    if (!check.readable) {
        KeepInMemory(check.problem);
        return;
    }
    m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             organization, application);
    m_fileName = m_settings->fileName();
    if (!check.problem.isEmpty()) {
        KeepInMemory(check.problem);
        return;
    }
    // QSettings parses a section, and flags a line it cannot read there, only when the section
    // is first used; allKeys() uses them all.
    const QStringList keys = m_settings->allKeys();
    if (m_settings->status() != QSettings::NoError) {
        KeepInMemory(QStringLiteral("cannot be read"));
        return;
    }
    // An unreadable "@Variant(...)" would be written back as "@Invalid()".
    for (const QString& key : keys) {
        if (!m_settings->value(key).isValid()) {
            KeepInMemory(QStringLiteral("holds a value that cannot be read (%1)").arg(key));
            return;
        }
    }
}

CProfile::~CProfile() = default;

void CProfile::KeepInMemory(const QString& reason) {
    if (m_settings) {
        const QStringList keys = m_settings->allKeys();
        for (const QString& key : keys)
            m_memory.insert(key, m_settings->value(key));
        // Nothing is pending after the last sync, so destroying it writes nothing.
        m_settings.reset();
    }
    std::fprintf(stderr,
                 "tesu: the settings file \"%s\" %s; it is left as it is, and settings changed "
                 "now will not be kept\n",
                 qUtf8Printable(m_fileName), qUtf8Printable(reason));
}

QVariant CProfile::Value(std::string_view section, std::string_view entry) const {
    const QString key = Key(section, entry);
    return m_settings ? m_settings->value(key) : m_memory.value(key);
}

BOOL CProfile::Store(std::string_view section, std::string_view entry, const QVariant* value) {
    const QString key = Key(section, entry);
    if (m_settings) {
        if (value)
            m_settings->setValue(key, *value);
        else
            m_settings->remove(key);
        m_settings->sync();
        if (m_settings->status() == QSettings::NoError)
            return TRUE;
        KeepInMemory(QStringLiteral("cannot be written"));
    }
    if (value)
        m_memory.insert(key, *value);
    else
        m_memory.remove(key);
    return FALSE;
}

int CProfile::GetInt(std::string_view section, std::string_view entry, int defaultValue,
                     int minValue, int maxValue) const {
    const QVariant value = Value(section, entry);
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QByteArray)
        return defaultValue;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 10);
    if (!ok || number < minValue || number > maxValue)
        return defaultValue;
    return number;
}

BOOL CProfile::WriteInt(std::string_view section, std::string_view entry, int value) {
    const QVariant stored(value);
    return Store(section, entry, &stored);
}

QString CProfile::GetString(std::string_view section, std::string_view entry,
                            QString defaultValue) const {
    const QVariant value = Value(section, entry);
    if (!value.isValid() || value.typeId() == QMetaType::QStringList ||
        value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

BOOL CProfile::WriteString(std::string_view section, std::string_view entry, const QString& value) {
    const QVariant stored(value);
    return Store(section, entry, &stored);
}

QByteArray CProfile::GetBinary(std::string_view section, std::string_view entry) const {
    const QVariant value = Value(section, entry);
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    return value.toByteArray();
}

BOOL CProfile::WriteBinary(std::string_view section, std::string_view entry,
                           const QByteArray& value) {
    const QVariant stored(value);
    return Store(section, entry, &stored);
}

BOOL CProfile::RemoveEntry(std::string_view section, std::string_view entry) {
    return Store(section, entry, nullptr);
}

int LoadApplicationLook(const CProfile& profile) {
    return profile.GetInt("Workspace", "ApplicationLook", kDefaultApplicationLook);
}

void StoreApplicationLook(CProfile& profile, int look) {
    profile.WriteInt("Workspace", "ApplicationLook", look);
}

} // namespace tesu
