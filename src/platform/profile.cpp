#include "platform/profile.h"

#include "platform/binary_variants.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tesu {

namespace {

// Joins section and entry into the one key both maps use: "View" and "Zoom" give "View/Zoom", and
// an empty section gives "Zoom" alone.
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
// or a problem, and whether QSettings may still open it to read what it can. When the file
// holds values that must not be decoded, readableText is what may be read instead.
struct FileCheck {
    QString problem;
    bool readable = true;
    std::optional<QByteArray> readableText = {};
};

FileCheck CheckFile(const QString& path) {
    const FileContents contents = ReadRegularFile(path, std::numeric_limits<std::int64_t>::max());
    switch (contents.problem) {
    case FileProblem::kNone:
        break;
    case FileProblem::kMissing:
        return {};
    case FileProblem::kNotRegular:
        // Opening a FIFO or a device could block or worse.
        return {QStringLiteral("is not a regular file"), false};
    default:
        return {QStringLiteral("cannot be read"), false};
    }
    const QByteArray& text = contents.bytes;
    std::optional<QByteArray> safeText = WithoutBinaryVariants(text);
    if (const int line = FirstUnparsableLine(text); line != 0)
        return {QStringLiteral("has a line that cannot be read (line %1)").arg(line), true,
                std::move(safeText)};
    if (safeText)
        return {QStringLiteral("holds a binary value TESU never stores"), true,
                std::move(safeText)};
    return {};
}

// Another TESU holds the lock only while it writes.
constexpr int kLockWaitMs = 1000;

QString LockFileName(const QString& fileName) {
    return fileName + QStringLiteral(".lock");
}

// Why the lock file beside fileName cannot be had now, or nothing. A FIFO or device there
// would block the reading of the lock's owner.
std::optional<QString> LockProblem(const QString& fileName) {
    const QString lockName = LockFileName(fileName);
    struct stat info {};
    if (::lstat(QFile::encodeName(lockName).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return QStringLiteral("cannot be locked: \"%1\" is not a regular file").arg(lockName);
    QDir().mkpath(QFileInfo(fileName).path());
    QLockFile lock(lockName);
    if (lock.tryLock(kLockWaitMs))
        return std::nullopt;
    if (lock.error() != QLockFile::LockFailedError)
        return QStringLiteral("cannot be written");
    return QStringLiteral("cannot be locked: \"%1\" could not be had within %2 ms")
        .arg(lockName)
        .arg(kLockWaitMs);
}

// The user's home folder: HOME when it is an absolute path, else the user database's.
std::optional<QByteArray> HomeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::nullopt;
    return QByteArray(found->pw_dir);
}

// The XDG base directory rules: XDG_CONFIG_HOME when it is an absolute path (a relative one
// is ignored), else .config in the home folder.
std::optional<QString> ConfigurationFolder() {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    if (configHome.startsWith('/'))
        return QFile::decodeName(configHome);
    if (const std::optional<QByteArray> home = HomeFolder())
        return QFile::decodeName(*home) + QStringLiteral("/.config");
    return std::nullopt;
}

} // namespace

CProfile::CProfile(const QString& organization, const QString& application) {
    const std::optional<QString> folder = ConfigurationFolder();
    if (!folder) {
        std::fprintf(stderr, "tesu: no home folder is known (HOME is unset and the user database "
                             "has none); settings changed now will not be kept\n");
        return;
    }
    m_fileName = *folder + '/' + organization + '/' + application + QStringLiteral(".conf");
    const FileCheck check = CheckFile(m_fileName);
    if (!check.readable) {
        KeepInMemory(check.problem);
        return;
    }
    if (check.readableText) {
        // What can be read safely, for this session only; the file itself is left alone.
        QTemporaryFile copy;
        if (copy.open() && copy.write(*check.readableText) == check.readableText->size() &&
            copy.flush()) {
            m_settings = std::make_unique<QSettings>(copy.fileName(), QSettings::IniFormat);
            m_settings->allKeys();
        }
        KeepInMemory(check.problem);
        return;
    }
    // Only this file: no organization-wide one, nor the system folders' copies.
    m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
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

// What stands at the file's place may have changed since the start.
bool CProfile::FileStillUsable() {
    if (!m_settings)
        return false;
    const FileCheck check = CheckFile(m_fileName);
    if (!check.problem.isEmpty()) {
        KeepInMemory(check.problem);
        return false;
    }
    return true;
}

void CProfile::Reload() {
    if (FileStillUsable())
        m_settings->sync();
}

BOOL CProfile::Store(std::string_view section, std::string_view entry, const QVariant* value) {
    const QString key = Key(section, entry);
    if (FileStillUsable()) {
        if (const std::optional<QString> problem = LockProblem(m_fileName))
            KeepInMemory(*problem);
    }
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
