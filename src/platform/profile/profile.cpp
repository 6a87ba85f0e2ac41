/*
 * Answers reads from values held in memory and carries changes to the file through one path. The
 * getters look only at m_values; Store changes m_values and also notes the change in m_pending
 * until it is written. WriteUnderLock makes the folder, takes the lock, reads the file again, lays
 * m_pending over it, replaces the file and empties m_pending. While m_batches is above zero Store
 * does not write, and m_savesToFile, once false, stays so. A busy lock keeps m_pending for the
 * retry timer, while an unusable file drops it and leaves m_values.
 */
#include "platform/profile/profile.h"

#include "platform/files/file_names.h"
#include "platform/files/file_replace.h"
#include "platform/files/regular_file.h"
#include "platform/profile/ini_text.h"
#include "platform/profile/profile_lock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tesu {

namespace {

// The user's home folder: HOME when it is an absolute path, else the user database's. When
// neither is known, why the lookup failed goes to problem.
std::optional<QByteArray> HomeFolder(QString* problem) {
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry. pw_dir points into buffer,
    // so it is copied before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return QByteArray(found->pw_dir);
    const QString variable =
        home.isEmpty()
            ? QStringLiteral("HOME is unset")
            : QStringLiteral("HOME \"%1\" is not an absolute path").arg(DecodeFileName(home));
    *problem = variable + QStringLiteral(" and the user database has none");
    return std::nullopt;
}

// The XDG base directory rules: XDG_CONFIG_HOME when it is an absolute path (a relative one
// is ignored), else .config in the home folder. Bytes that are not UTF-8 are kept.
std::optional<QString> ConfigurationFolder(QString* problem) {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    if (configHome.startsWith('/'))
        return DecodeFileName(configHome);
    if (const std::optional<QByteArray> home = HomeFolder(problem))
        return DecodeFileName(*home) + QStringLiteral("/.config");
    return std::nullopt;
}

QString Key(std::string_view section, std::string_view entry) {
    const QString name = QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
    if (section.empty())
        return name;
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' + name;
}

} // namespace

CProfile::CProfile(const QString& organization, const QString& application, QStringList ownSections)
    : m_ownSections(std::move(ownSections)) {
    QString problem;
    const std::optional<QString> folder = ConfigurationFolder(&problem);
    if (!folder) {
        std::fprintf(stderr,
                     "tesu: no home folder is known (%s); settings changed now will not be "
                     "kept\n",
                     qUtf8Printable(problem));
        return;
    }
    m_fileName = *folder + '/' + organization + '/' + application + QStringLiteral(".conf");
    m_savesToFile = true;
    // m_baseName is filled in only here; OpenFolder later discards the name it gets, and the read,
    // the lock and the write all use this one.
    const FileDescriptor opened = OpenFolderOf(m_fileName, &m_baseName);
    // Without its folder nothing is stored yet: the folder is made at the first write.
    if (opened.IsOpen())
        ReadFile(opened.Get(), true);
}

// Defined here because unique_ptr needs QTimer complete. It writes nothing: changes still pending
// are lost unless Flush or EndSession has written them.
CProfile::~CProfile() = default;

// Nothing turns saving on again after this. m_pending is emptied because no write will come, while
// m_values goes on serving the getters and taking changes.
void CProfile::KeepInMemory(const QString& reason) {
    m_savesToFile = false;
    m_pending.clear();
    std::fprintf(stderr,
                 "tesu: the settings file \"%s\" %s; it is left as it is, and settings changed "
                 "now will not be kept\n",
                 qUtf8Printable(m_fileName), qUtf8Printable(reason));
}

std::optional<QByteArray> CProfile::ReadFile(int folder, bool atStart) {
    const FileContents contents =
        ReadAll(OpenRegularFileAt(folder, m_baseName, kMaxProfileBytes), kMaxProfileBytes);
    switch (contents.problem) {
    case FileProblem::kNone:
    case FileProblem::kMissing: // nothing stored yet
        break;
    case FileProblem::kNotRegular:
        // Opening a FIFO or a device could block or worse.
        KeepInMemory(QStringLiteral("is not a regular file"));
        return std::nullopt;
    case FileProblem::kTooLarge:
        KeepInMemory(QStringLiteral("is larger than %1 bytes").arg(kMaxProfileBytes));
        return std::nullopt;
    default:
        KeepInMemory(QStringLiteral("cannot be read"));
        return std::nullopt;
    }
    // Whatever else the file holds leaves room for the sections written here.
    if (contents.bytes.size() - BytesOfSections(contents.bytes, m_ownSections) >
        kMaxProfileBytes - kOwnRoomBytes) {
        // The limit is 1048576 - 262144 = 786432 bytes. A file of 900000 bytes with 200000 in the
        // own sections counts as 700000 and passes.
        KeepInMemory(QStringLiteral("holds more than %1 bytes of other settings")
                         .arg(kMaxProfileBytes - kOwnRoomBytes));
        return std::nullopt;
    }
    IniText::Values read = IniText::Read(contents.bytes);
    // What this session changed and could not yet write stands over what the file says.
    for (auto change = m_pending.begin(); change != m_pending.end(); ++change) {
        // Without this the getters would fall back to the file's older value while the change
        // still waits. An empty optional means the key was removed.
        if (change.value())
            read.values.insert(change.key(), *change.value());
        else
            read.values.remove(change.key());
    }
    // A file damaged during the session leaves the session's values as they are.
    if (!read.problem.isEmpty()) {
        if (atStart)
            m_values = std::move(read.values);
        KeepInMemory(read.problem);
        return std::nullopt;
    }
    m_values = std::move(read.values);
    return contents.bytes;
}

FileDescriptor CProfile::OpenFolder() const {
    QByteArray name;
    return OpenFolderOf(m_fileName, &name);
}

BOOL CProfile::Flush(std::chrono::milliseconds wait) {
    // Tested first: KeepInMemory empties m_pending, which alone would make lost changes look
    // written.
    if (!m_savesToFile)
        return FALSE;
    if (m_pending.isEmpty())
        return TRUE;
    return WriteUnderLock(wait, {});
}

BOOL CProfile::Update(const std::function<void()>& change) {
    return UpdateWithin(kLockWait, change);
}

BOOL CProfile::EndSession(std::chrono::milliseconds wait, const std::function<void()>& change) {
    m_retry.reset();
    // Keeps RetryLater from making a new timer if this last write finds the lock busy.
    m_ended = true;
    return UpdateWithin(wait, change);
}

BOOL CProfile::UpdateWithin(std::chrono::milliseconds wait, const std::function<void()>& change) {
    if (m_batches > 0 || !m_savesToFile) {
        ++m_batches;
        change();
        --m_batches;
        return m_savesToFile && (m_batches > 0 || Flush(wait)) ? TRUE : FALSE;
    }
    return WriteUnderLock(wait, change);
}

void CProfile::RetryLater() {
    // The retry needs the event loop of the thread the profile lives on.
    const QCoreApplication* application = QCoreApplication::instance();
    if (m_ended || application == nullptr || QThread::currentThread() != application->thread())
        return;
    if (m_retry == nullptr) {
        m_retry = std::make_unique<QTimer>();
        m_retry->setInterval(kLockRetry);
        // The profile owns the timer, so the callback does not outlive it. A Flush that finds the
        // lock busy comes back to RetryLater, which leaves the running timer as it is.
        QObject::connect(m_retry.get(), &QTimer::timeout, [this] {
            if (!m_savesToFile || m_pending.isEmpty() || Flush(kLockWait))
                m_retry->stop();
        });
    }
    if (!m_retry->isActive())
        m_retry->start();
}

// Whichever way a write ends, the change is made once, as part of the batch it is written
// with: under the lock once the file is read, or else on what the session holds.
class CProfile::OneChange {
public:
    OneChange(CProfile& profile, const std::function<void()>& change)
        : m_profile(profile), m_change(change) {}
    OneChange(const OneChange&) = delete;
    OneChange& operator=(const OneChange&) = delete;
    // Covers WriteUnderLock's early returns. What the change writes then waits in m_pending if the
    // lock was busy, or reaches m_values alone after KeepInMemory.
    ~OneChange() { Make(); }
    void Make() {
        if (!m_change || m_made)
            return;
        m_made = true;
        // Counted as a batch, so that its writes wait for this one instead of each taking the
        // lock again.
        ++m_profile.m_batches;
        m_change();
        --m_profile.m_batches;
    }

private:
    CProfile& m_profile;
    const std::function<void()>& m_change;
    bool m_made = false;
};

BOOL CProfile::WriteUnderLock(std::chrono::milliseconds wait, const std::function<void()>& change) {
    // Declared first and so destroyed last: on an early return the change is made after the lock
    // and the folder are released.
    OneChange oneChange(*this, change);
    const FileDescriptor folder =
        MakeFolders(m_fileName.section(QLatin1Char('/'), 0, -2)) ? OpenFolder() : FileDescriptor();
    if (!folder.IsOpen()) {
        KeepInMemory(QStringLiteral("cannot be written"));
        return FALSE;
    }
    // Taken before the read and held until the return, so that another TESU's write cannot fall
    // between the reading and the replacing and be lost.
    const ProfileLock lock(folder.Get(), m_baseName + ".lock", wait);
    if (!Holds(lock))
        return FALSE;
    const std::optional<QByteArray> text = ReadFile(folder.Get(), false);
    if (!text)
        return FALSE;
    // After the read, so the change sees the file's current values. If it writes nothing and
    // nothing was pending, the file is not touched.
    oneChange.Make();
    return m_pending.isEmpty() ? TRUE : WritePending(folder.Get(), *text);
}

bool CProfile::Holds(const ProfileLock& lock) {
    switch (lock.GetState()) {
    case ProfileLock::State::kHeld:
        m_busySince.reset();
        return true;
    case ProfileLock::State::kBusy: {
        // Another TESU writing is no news; a lock held for long is. The session's end says
        // itself what was lost.
        const auto now = std::chrono::steady_clock::now();
        // Kept from the first busy attempt until the lock is held: with attempts at 0, 600 and
        // 1100 ms, the notice comes at 1100, the first past 1000 ms. m_toldBusy is never cleared,
        // so it comes once.
        if (!m_busySince)
            m_busySince = now;
        if (!m_toldBusy && !m_ended && now - *m_busySince >= kBusyNotice) {
            std::fprintf(stderr,
                         "tesu: the settings file \"%s\" cannot be locked: another program "
                         "holds \"%s\"; the changes are kept and written once it is free\n",
                         qUtf8Printable(m_fileName), qUtf8Printable(LockFileName()));
            m_toldBusy = true;
        }
        // Called before OneChange's destructor has made the change; the timer fires only from the
        // event loop, when m_pending already has it.
        RetryLater();
        return false;
    }
    case ProfileLock::State::kNotRegular:
        KeepInMemory(
            QStringLiteral("cannot be locked: \"%1\" is not a regular file").arg(LockFileName()));
        return false;
    case ProfileLock::State::kCannotCreate:
        KeepInMemory(QStringLiteral("cannot be written"));
        return false;
    }
    return false;
}

BOOL CProfile::WritePending(int folder, const QByteArray& text) {
    const std::optional<QByteArray> rewritten = IniText::Rewrite(text, m_pending);
    if (!rewritten || rewritten->size() > kMaxProfileBytes) {
        KeepInMemory(QStringLiteral("cannot be written"));
        return FALSE;
    }
    const ReplaceResult result = ReplaceFileAt(folder, m_baseName, *rewritten, 0600);
    if (!result.written) {
        KeepInMemory(result.notRegular ? QStringLiteral("is not a regular file")
                                       : QStringLiteral("cannot be written"));
        return FALSE;
    }
    m_pending.clear();
    return TRUE;
}

// FALSE need not mean the change is lost: after a busy lock it stays in m_pending for the retry.
// Inside a batch TRUE means only that it was noted. The getters see the new value either way.
BOOL CProfile::Store(std::string_view section, std::string_view entry,
                     std::optional<QVariant> value) {
    const QString key = Key(section, entry);
    if (value)
        m_values.insert(key, *value);
    else
        m_values.remove(key);
    if (!m_savesToFile)
        return FALSE;
    m_pending.insert(key, std::move(value));
    return m_batches > 0 || Flush(kLockWait);
}

CProfile::Batch::~Batch() {
    // Only the outermost batch writes. The result is dropped here; a caller that needs it can call
    // Flush, which tells whether anything is left.
    if (--m_profile.m_batches == 0)
        m_profile.Flush(kLockWait);
}

int CProfile::GetInt(std::string_view section, std::string_view entry, int defaultValue,
                     int minValue, int maxValue) const {
    const QVariant value = m_values.value(Key(section, entry));
    // Bytes are turned away first because they would convert to text, and the bytes "12" would
    // pass as 12.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QByteArray)
        return defaultValue;
    bool ok = false;
    // A number written in this session is an int, one read from the file a text; toString makes
    // them alike. " 42 " gives 42, while "0x10" and a missing value fail. A number out of range
    // gives the default, not the nearest limit.
    const int number = value.toString().trimmed().toInt(&ok, 10);
    if (!ok || number < minValue || number > maxValue)
        return defaultValue;
    return number;
}

BOOL CProfile::WriteInt(std::string_view section, std::string_view entry, int value) {
    return Store(section, entry, QVariant(value));
}

QString CProfile::GetString(std::string_view section, std::string_view entry,
                            QString defaultValue) const {
    const QVariant value = m_values.value(Key(section, entry));
    // A stored empty text is valid and comes back empty, not as the default; a number written in
    // this session comes back as its digits.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList ||
        value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

BOOL CProfile::WriteString(std::string_view section, std::string_view entry, const QString& value) {
    return Store(section, entry, QVariant(value));
}

QByteArray CProfile::GetBinary(std::string_view section, std::string_view entry) const {
    const QVariant value = m_values.value(Key(section, entry));
    // Text is not converted to bytes, and a caller cannot tell missing bytes from stored empty
    // ones.
    if (value.typeId() != QMetaType::QByteArray)
        return {};
    return value.toByteArray();
}

BOOL CProfile::WriteBinary(std::string_view section, std::string_view entry,
                           const QByteArray& value) {
    return Store(section, entry, QVariant(value));
}

BOOL CProfile::RemoveEntry(std::string_view section, std::string_view entry) {
    // The removal is written even if this session never saw the key, so a value another TESU has
    // stored since goes too.
    return Store(section, entry, std::nullopt);
}

} // namespace tesu
