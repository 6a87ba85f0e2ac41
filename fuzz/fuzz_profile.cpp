// Feeds the profile reader a profile file made from the input, in a private configuration
// folder, and does with it what a run of TESU does: read "ApplicationLook", the recent-file list
// and a block of window state, and write them back. The look must be the stored integer or 210,
// the list must hold only clean absolute paths, a damaged file must be left as it is, and a
// file the profile wrote itself must read back whole.

#include "fuzz_check.h"
#include "platform/profile/binary_variants.h"
#include "platform/profile/profile.h"
#include "platform/profile/recent_files.h"
#include "shell/looks/application_look.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace tesu {

namespace {

const QString kOrganization =
    QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション");
const QString kApplication = QStringLiteral("TESU");

// The private configuration folder; XDG_CONFIG_HOME must point at it before QSettings first
// looks for its folders.
struct Scratch {
    Scratch() {
        Require(dir.isValid(), "cannot make a temporary folder");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        Require(QDir().mkpath(folder), "cannot make the profile folder");
    }

    QTemporaryDir dir;
    QString folder = dir.path() + '/' + kOrganization;
    QString path = folder + '/' + kApplication + QStringLiteral(".conf");
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// QSettings keeps what it has read of a file and reads it again only when the file's size or
// time has changed, so each input's file is given a time of its own.
void WriteFile(const QString& path, const QByteArray& bytes, qint64 time) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size() &&
                file.setFileTime(QDateTime::fromSecsSinceEpoch(time),
                                 QFileDevice::FileModificationTime),
            "cannot write the profile file");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "cannot read the profile file back");
    return file.readAll();
}

void CheckRecentList(const CRecentFileList& list) {
    const QStringList& entries = list.Entries();
    Require(entries.size() <= CRecentFileList::kMaxEntries, "the recent-file list is too long");
    for (const QString& entry : entries) {
        Require(QDir::isAbsolutePath(entry) && QDir::cleanPath(entry) == entry,
                "a recent file is not a clean absolute path");
        Require(entries.count(entry) == 1, "a recent file is listed twice");
    }
}

// What a plain reading of the file finds under the look's key, as a number; lines the profile
// never reads are left out of it, as the profile leaves them out. The reading is of a copy with
// a name of its own: QSettings keeps what it has read of a name and has been seen to answer for
// the profile's path from an earlier input.
bool StoredLookIs(const QString& path, int look) {
    static qint64 copies = 0;
    const QByteArray text = ReadFile(path);
    const QByteArray readable = WithoutBinaryVariants(text).value_or(text);
    const QString copy = TheScratch().dir.filePath(QStringLiteral("plain%1.ini").arg(++copies));
    {
        QFile file(copy);
        Require(file.open(QIODevice::WriteOnly) && file.write(readable) == readable.size() &&
                    file.flush(),
                "cannot copy the profile file");
    }
    bool ok = false;
    int stored = 0;
    {
        const QSettings plain(copy, QSettings::IniFormat);
        stored = plain.value(QStringLiteral("Workspace/ApplicationLook"))
                     .toString()
                     .trimmed()
                     .toInt(&ok);
    }
    QFile::remove(copy);
    return ok && stored == look;
}

} // namespace

} // namespace tesu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesu;
    static qint64 runs = 0;
    const QString& path = TheScratch().path;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WriteFile(path, input, ++runs);

    int look = 0;
    CRecentFileList recent;
    QByteArray placement;
    bool sound = false;
    {
        CProfile profile(kOrganization, kApplication);
        Require(profile.FileName() == path, "the profile is not the file written");
        sound = profile.SavesToFile();
        look = LoadApplicationLook(profile);
        Require(look == kDefaultApplicationLook || StoredLookIs(path, look),
                "the look is neither the stored integer nor 210");
        recent.ReadList(profile);
        CheckRecentList(recent);
        placement = profile.GetBinary("Workspace", "WindowPlacement");

        StoreApplicationLook(profile, look);
        recent.WriteList(profile);
        profile.WriteBinary("Workspace", "WindowPlacement", placement);
        Require(LoadApplicationLook(profile) == look, "the look written does not read back");
        Require(profile.GetBinary("Workspace", "WindowPlacement") == placement,
                "the window state written does not read back");
        CRecentFileList again;
        again.ReadList(profile);
        Require(again.Entries() == recent.Entries(), "the recent files written do not read back");
        if (sound)
            Require(profile.SavesToFile(), "a sound profile could not be written");
        else
            Require(ReadFile(path) == input, "a damaged profile was written over");
    }

    if (sound) {
        const CProfile reread(kOrganization, kApplication);
        Require(reread.SavesToFile(), "a profile file written by the profile reads as damaged");
        Require(LoadApplicationLook(reread) == look, "the look is lost after a restart");
        Require(reread.GetBinary("Workspace", "WindowPlacement") == placement,
                "the window state is lost after a restart");
        CRecentFileList again;
        again.ReadList(reread);
        Require(again.Entries() == recent.Entries(), "the recent files are lost after a restart");
    }

    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".lock"));
    return 0;
}

void tesu::PrepareTarget() {
    TheScratch();
}
