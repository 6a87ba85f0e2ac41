/*
 * Loads command strings, splits them at the first line feed, and strips menu texts down to plain
 * labels.
 */
#include "shell/commands/command_text.h"

#include "platform/resource/resource.h"

namespace tesu {

QString LoadString(UINT id) {
    return QString::fromStdString(LoadStringResource(id));
}

CommandText LoadCommandText(UINT id) {
    const QString text = LoadString(id);
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    if (lineFeed < 0)
        return {text, {}};
    return {text.left(lineFeed), text.mid(lineFeed + 1)};
}

QString PlainCommandLabel(const QString& menuText) {
    QString label = menuText.section(QLatin1Char('\t'), 0, 0);
    // A mnemonic in brackets after the text, as Japanese menus write it: "Game End(&X)". Read
    // without a regular expression, whose engine would be loaded for this alone.
    for (qsizetype at = label.indexOf(QStringLiteral("(&")); at >= 0;
         at = label.indexOf(QStringLiteral("(&"), at)) {
        const qsizetype key = at + 2;
        // A key outside the basic plane takes two UTF-16 units.
        const qsizetype keyLength = key + 1 < label.size() && label[key].isHighSurrogate() &&
                                            label[key + 1].isLowSurrogate()
                                        ? 2
                                        : 1;
        // In "Game End(&X)" the bracket is at 8 and the key at 10, so 1 + 3 characters go and
        // "Game End" is left. "(&&)" is an escaped ampersand and stays.
        if (key + keyLength < label.size() && label[key] != QLatin1Char('&') &&
            label[key + keyLength] == QLatin1Char(')'))
            label.remove(at, keyLength + 3);
        else
            ++at;
    }
    // Comes after the brackets, so that "Open(&O)..." also loses its dots.
    if (label.endsWith(QStringLiteral("...")))
        label.chop(3);
    QString plain;
    for (qsizetype i = 0; i < label.size(); ++i) {
        // Skips the marker and keeps what follows: "&File" gives "File", "A && B" gives "A & B". A
        // lone ampersand at the end is dropped.
        if (label[i] == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        else if (label[i] == QLatin1Char('&'))
            continue;
        plain += label[i];
    }
    return plain.trimmed();
}

} // namespace tesu
