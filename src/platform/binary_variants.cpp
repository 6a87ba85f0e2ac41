#include "platform/binary_variants.h"

#include <QList>
#include <cctype>

namespace tesu {

namespace {

// Whether QSettings would find the marker in this line's value. It drops quotes, decodes
// escapes and looks in every element of a list, so the value is decoded likewise and the
// marker looked for anywhere in it but after another '@'.
bool HoldsBinaryVariant(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return false;
    QByteArray decoded;
    for (qsizetype i = equals + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            continue;
        if (c != '\\' || i + 1 == line.size()) {
            decoded += c;
            continue;
        }
        const char kind = line[++i];
        const bool hex = kind == 'x' || kind == 'X';
        const bool octal = kind >= '0' && kind <= '7';
        if (!hex && !octal) {
            decoded += kind;
            continue;
        }
        // Both escapes take every digit that follows; only whether they spell '@' matters.
        const int base = hex ? 16 : 8;
        unsigned code = 0;
        qsizetype j = hex ? i + 1 : i;
        for (; j < line.size(); ++j) {
            const char d = line[j];
            const int value = d >= '0' && d <= '9'                           ? d - '0'
                              : std::isxdigit(static_cast<unsigned char>(d)) ? (d | 0x20) - 'a' + 10
                                                                             : -1;
            if (value < 0 || value >= base)
                break;
            code = (code * static_cast<unsigned>(base) + static_cast<unsigned>(value)) & 0xffffu;
        }
        decoded += code == '@' ? '@' : '\x01';
        i = j - 1;
    }
    // "@@" is QSettings' escape of a text that begins with '@': what follows it is text.
    for (qsizetype at = decoded.indexOf("@Variant("); at >= 0;
         at = decoded.indexOf("@Variant(", at + 1))
        if (at == 0 || decoded[at - 1] != '@')
            return true;
    return false;
}

} // namespace

std::optional<QByteArray> WithoutBinaryVariants(const QByteArray& text) {
    QByteArray joined = text;
    joined.replace("\\\r\n", "").replace("\\\n", "");
    QByteArray kept;
    bool found = false;
    for (const QByteArray& line : joined.split('\n')) {
        if (HoldsBinaryVariant(line))
            found = true;
        else
            kept += line + '\n';
    }
    return found ? std::optional(kept) : std::nullopt;
}

} // namespace tesu
