/*
 * Splits INI text into logical lines and converts names between their stored and decoded spelling.
 * A caller starts at FirstIniByte and calls NextIniLine while its position is below the text's
 * size; each call moves the position to the end of the line returned, which is given as offsets
 * into the same text. UnescapedIniKey turns whatever EscapedIniKey writes back into the same name.
 */
#include "platform/profile/ini_lines.h"

namespace tesu {

namespace {

bool IsIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsKeyCharacter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

} // namespace

qsizetype FirstIniByte(QByteArrayView text) {
    return text.startsWith("\xef\xbb\xbf") ? 3 : 0;
}

IniLine NextIniLine(QByteArrayView text, qsizetype& at) {
    const qsizetype size = text.size();
    IniLine line;
    line.start = at;
    while (line.start < size && IsIniSpace(text[line.start]))
        ++line.start;
    bool quoted = false;
    qsizetype i = line.start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!quoted) {
                // The break is left unread; the next call skips it as a leading blank.
                --i;
                break;
            }
        } else if (c == '\\') {
            line.open = i == size;
            if (i < size) {
                // The escaped byte is passed over unseen, so an escaped quote does not toggle the
                // quotes, and an escaped CR LF pair counts as one break.
                const char escaped = text[i++];
                if (i < size &&
                    ((escaped == '\n' && text[i] == '\r') || (escaped == '\r' && text[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == line.start + 1) {
                while (i < size && text[i] != '\n' && text[i] != '\r')
                    ++i;
                while (i < size && IsIniSpace(text[i]))
                    ++i;
                line.start = i;
            } else if (!quoted) {
                // The ';' stays unread, and the next call meets it at a line's start: in "a=1;b=2"
                // the line is "a=1", and ";b=2" is then skipped as a comment.
                --i;
                break;
            }
        }
    }
    at = i;
    line.end = i;
    line.open = line.open || (quoted && i == size);
    return line;
}

QString UnescapedIniKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    result.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == size - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= size
                                ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                                : 0;
        // Too few digits or a wrong one: the '%' stays as text and reading goes on after it, so
        // "5%zz" comes back unchanged.
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

QByteArray EscapedIniKey(const QString& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray result;
    for (const QChar c : key) {
        const char16_t code = c.unicode();
        // A real backslash falls to the "%5C" case below, so a '\' in the result can only mean
        // '/'.
        if (code == u'/') {
            result += '\\';
        } else if (IsKeyCharacter(code)) {
            result += static_cast<char>(code);
        } else if (code <= 0xff) {
            result += '%';
            result += kHex[code / 16];
            result += kHex[code % 16];
        } else {
            result += "%U";
            // Four digits, highest first: U+20AC gives "%U20AC". A character beyond 16 bits is two
            // UTF-16 units and gets two such groups, which decoding joins again.
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kHex[(code >> shift) & 0xf];
        }
    }
    return result;
}

} // namespace tesu
