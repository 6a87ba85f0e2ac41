// The profile's own writer against QSettings. The input is a settings text and, in its last
// bytes, changes to keys of TESU's sections and of another: when the writer's result is taken,
// QSettings, reading it from a file as any program does, must find the changed keys with
// their new values and every other key with the value it had. Where the changes only add keys
// the text does not have, every byte of the text must be in the result, in order. And a text
// that the writer made itself, from nothing, must always take the next changes.

#include "fuzz_check.h"
#include "platform/profile/ini_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace tesu {

namespace {

QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    Require(dir.isValid(), "cannot make a temporary folder");
    return dir;
}

// Every key and value as QSettings reads the text from a file of a name and a time of its own:
// it keeps what it has read of a name.
QMap<QString, QVariant> PlainReading(const QByteArray& text) {
    static qint64 copies = 0;
    const QString name = Scratch().filePath(QStringLiteral("plain%1.ini").arg(++copies));
    {
        QFile file(name);
        Require(file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
                    file.setFileTime(QDateTime::fromSecsSinceEpoch(copies),
                                     QFileDevice::FileModificationTime),
                "cannot write the plain copy");
    }
    QMap<QString, QVariant> values;
    {
        const QSettings settings(name, QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            values.insert(key, settings.value(key));
    }
    QFile::remove(name);
    return values;
}

// Changes made from the bytes: each picks a key and a kind of value, or a removal.
IniChanges ChangesFrom(const QByteArray& bytes) {
    static const QString keys[] = {
        QStringLiteral("Workspace/ApplicationLook"),
        QStringLiteral("Workspace/WindowPlacement"),
        QStringLiteral("Recent File List/File1"),
        QStringLiteral("Recent File List/File4"),
        QStringLiteral("General/Key"),
        QStringLiteral("Other Section/k\u00e9y"),
    };
    IniChanges changes;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 4) {
        const auto pick = static_cast<unsigned char>(bytes[i]);
        const QString& key = keys[pick % std::size(keys)];
        const QByteArray payload = bytes.mid(i + 1, 3);
        switch ((pick / 8) % 4) {
        case 0:
            changes.insert(key, QVariant(static_cast<int>(pick) - 100));
            break;
        case 1:
            changes.insert(key, QVariant(QString::fromUtf8(payload)));
            break;
        case 2:
            changes.insert(key, QVariant(payload));
            break;
        default:
            changes.insert(key, std::nullopt);
        }
    }
    return changes;
}

bool ReadsBackAs(const QVariant& read, const QVariant& written) {
    if (written.typeId() == QMetaType::QByteArray)
        return read.typeId() == QMetaType::QByteArray &&
               read.toByteArray() == written.toByteArray();
    return read.typeId() == QMetaType::QString && read.toString() == written.toString();
}

void CheckAgainstQSettings(const QByteArray& text, const QByteArray& result,
                           const IniChanges& changes) {
    const QMap<QString, QVariant> before = PlainReading(text);
    const QMap<QString, QVariant> after = PlainReading(result);
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const auto read = after.constFind(change.key());
        if (change.value())
            Require(read != after.cend() && ReadsBackAs(*read, *change.value()),
                    "QSettings reads another value than the one written");
        else
            Require(read == after.cend(), "QSettings still reads a removed key");
    }
    for (auto value = before.begin(); value != before.end(); ++value)
        if (!changes.contains(value.key()))
            Require(after.value(value.key()) == value.value(),
                    "QSettings reads another program's value otherwise");
    for (auto value = after.begin(); value != after.end(); ++value)
        Require(changes.contains(value.key()) || before.contains(value.key()),
                "QSettings reads a key that was not there");
}

// Whether every byte of part is in whole, in order.
bool IsInOrder(const QByteArray& part, const QByteArray& whole) {
    qsizetype at = 0;
    for (const char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

} // namespace

} // namespace tesu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tesu;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype tail = std::min<qsizetype>(input.size() / 4, 64);
    const QByteArray text = input.first(input.size() - tail);
    const IniChanges changes = ChangesFrom(input.last(tail));

    const IniText::Values read = IniText::Read(text);
    if (read.problem.isEmpty()) {
        Require(EditIniText(text, {}) == text, "no change changed the text");
        if (const std::optional<QByteArray> result = IniText::Rewrite(text, changes)) {
            CheckAgainstQSettings(text, *result, changes);
            bool onlyAdded = true;
            for (auto change = changes.begin(); change != changes.end(); ++change)
                onlyAdded = onlyAdded && change.value() && !read.values.contains(change.key());
            Require(!onlyAdded || IsInOrder(text, *result), "a byte of the text was lost");
        }
    }

    // What the writer makes from nothing it always changes again.
    QByteArray own;
    for (const IniChanges& step : {changes, ChangesFrom(input.last(tail / 2)), changes}) {
        const std::optional<QByteArray> next = IniText::Rewrite(own, step);
        Require(next.has_value(), "a text the writer made does not take the next changes");
        CheckAgainstQSettings(own, *next, step);
        own = *next;
    }
    return 0;
}

void tesu::PrepareTarget() {
    Scratch();
}
