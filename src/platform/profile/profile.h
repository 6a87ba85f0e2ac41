#pragma once

// The per-user profile: named integers, strings and byte blocks in sections, kept in an INI file
// <configuration folder>/<organization>/<application>.conf, the folder found by the XDG base
// directory rules. No other file is read.
//
// A damaged profile never stops the program: a value that cannot be read gives the caller's
// default, and a file that cannot be read in full, larger than kMaxProfileBytes, or whose other
// lines leave no room for the program's own, is never written over, so that whatever the user
// had in it stays. A file that is written keeps every line but those of the keys changed
// byte for byte. Nor does it block it: the file is
// only ever opened without blocking and read through the descriptor that was checked, and
// every write takes the lock beside it, a change during the session without a wait anyone sees.
// In any of these cases, and without a home folder, changes live only until the program ends,
// and one line on stderr says so. Nothing but the profile's own folder is used: the text is
// read and changed in memory.
//
// Every change is written through at once, merged with what other TESUs have written
// meanwhile, or, inside a Batch, with the batch. A change that finds the lock busy is kept and
// written as soon as the lock is free, with the next change or by a retry from the event loop,
// or at the latest by EndSession.

#include "platform/files/file_descriptor.h"
#include "platform/types/basic_types.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QTimer;

namespace tesu {

class ProfileLock;

// TESU's own profile is under 2 KiB.
constexpr std::int64_t kMaxProfileBytes = 1 << 20;
// The room a readable file keeps for the profile's own sections, so that what could be read
// can always be written back with them: the rest of the file holds at most
// kMaxProfileBytes - kOwnRoomBytes.
constexpr std::int64_t kOwnRoomBytes = 256 << 10;
// How long the session's end waits for the lock, in all, once the window is gone.
constexpr std::chrono::milliseconds kEndLockWait{10000};
// How long a change during the session waits for the lock: another TESU's write takes a few
// milliseconds, and nobody sees the wait.
constexpr std::chrono::milliseconds kLockWait{50};
// How often a change the lock kept back is tried again, and how long the lock must stay busy
// before stderr says so.
constexpr std::chrono::milliseconds kLockRetry{200};
constexpr std::chrono::milliseconds kBusyNotice{1000};

class CProfile {
public:
    // ownSections: the sections the program itself writes, which the room is kept for.
    CProfile(const QString& organization, const QString& application, QStringList ownSections = {});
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

    // Changes made while a Batch lives are written together when it ends: one lock, one write.
    class Batch {
    public:
        explicit Batch(CProfile& profile) : m_profile(profile) { ++m_profile.m_batches; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CProfile& m_profile;
    };

    // Makes change, which may read what it writes over, against the file as it stands under
    // the lock, and writes it there as one batch: a value built from what other TESUs wrote,
    // such as a merged list, then loses none of theirs. Without the lock the change is made on
    // what was last read and written later, like any other.
    BOOL Update(const std::function<void()>& change);
    // Writes the changes the lock kept back, waiting for it up to wait; TRUE when none is left.
    BOOL Flush(std::chrono::milliseconds wait);
    // The session's last write: change as Update makes it, written with everything the lock
    // kept back, all of it waiting for the lock up to wait in all; FALSE when they could not
    // be written. Nothing is tried again after it.
    BOOL EndSession(std::chrono::milliseconds wait, const std::function<void()>& change);

    const QString& FileName() const { return m_fileName; }
    QString LockFileName() const { return m_fileName + QStringLiteral(".lock"); }
    // False once the file is known to be damaged or unwritable: changes are then kept in memory.
    bool SavesToFile() const { return m_savesToFile; }

private:
    BOOL Store(std::string_view section, std::string_view entry, std::optional<QVariant> value);
    BOOL UpdateWithin(std::chrono::milliseconds wait, const std::function<void()>& change);
    // Tries the kept-back changes again from the event loop until they are written.
    void RetryLater();
    class OneChange;
    // Flush, with change made as part of the batch once the file has been read under the lock,
    // or, where it cannot be, on what the session holds.
    BOOL WriteUnderLock(std::chrono::milliseconds wait, const std::function<void()>& change);
    // Whether the lock was taken; where it was not, the changes are kept for later or in memory.
    bool Holds(const ProfileLock& lock);
    // Writes the file's text, as read under the lock, with the pending changes.
    BOOL WritePending(int folder, const QByteArray& text);
    // Takes in the values of the file in folder and returns its text; nothing once it has
    // turned out to be unusable.
    std::optional<QByteArray> ReadFile(int folder, bool atStart);
    FileDescriptor OpenFolder() const;
    void KeepInMemory(const QString& reason);

    QString m_fileName;
    QByteArray m_baseName; // the file's name in its folder, as bytes
    bool m_savesToFile = false;
    bool m_toldBusy = false;
    bool m_ended = false;
    // When the lock was first found busy since the last write, if it still is.
    std::optional<std::chrono::steady_clock::time_point> m_busySince;
    int m_batches = 0;
    QStringList m_ownSections;
    std::unique_ptr<QTimer> m_retry;
    QMap<QString, QVariant> m_values;
    QMap<QString, std::optional<QVariant>> m_pending;
};

} // namespace tesu
