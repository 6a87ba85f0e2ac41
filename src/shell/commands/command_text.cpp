#include "shell/commands/command_text.h"

#include "platform/resource.h"

#include <QRegularExpression>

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
    // A mnemonic in brackets after the text, as Japanese menus write it: "Game End(&X)".
    static const QRegularExpression bracketedMnemonic(QStringLiteral("\\(&[^&]\\)"));
    label.remove(bracketedMnemonic);
    if (label.endsWith(QStringLiteral("...")))
        label.chop(3);
    QString plain;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        else if (label[i] == QLatin1Char('&'))
            continue;
        plain += label[i];
    }
    return plain.trimmed();
}

} // namespace tesu
