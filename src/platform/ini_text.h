#pragma once

// The profile's text in QSettings' INI form, read and rewritten in memory. QSettings works
// on files only, so it is handed a copy in a folder of this process's own: it never opens
// the profile itself, which only the profile's checked descriptors read and write.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace tesu {

class IniText {
public:
    IniText();
    ~IniText();
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;

    struct Values {
        QMap<QString, QVariant> values; // what could be read, also of a damaged text
        QString problem;                // empty when the text can be read in full
    };
    // The values of the text; a line that QSettings would drop on its next write, or a value it
    // cannot read, is a problem.
    Values Read(const QByteArray& text);

    // A change to one key: its new value, or its removal.
    using Changes = QMap<QString, std::optional<QVariant>>;
    // The text with the changes made as QSettings makes them: the other lines and their order
    // kept. Nothing when the private copy cannot be written.
    std::optional<QByteArray> Rewrite(const QByteArray& text, const Changes& changes);

private:
    std::optional<QString> Copy(const QByteArray& text);

    std::unique_ptr<QTemporaryDir> m_folder;
    int m_copies = 0;
};

} // namespace tesu
