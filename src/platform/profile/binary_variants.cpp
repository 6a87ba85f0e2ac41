#include "platform/profile/binary_variants.h"

#include "platform/profile/ini_lines.h"

#include <QByteArrayView>
#include <QList>
#include <cctype>
#include <optional>

namespace tesu {

namespace {

int DigitValue(char c, int base) {
    const int value = c >= '0' && c <= '9'                           ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c)) ? (c | 0x20) - 'a' + 10
                                                                     : -1;
    return value < base ? value : -1;
}

std::optional<char> NamedEscape(char letter) {
    static constexpr char kNamed[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                         {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto& [name, meaning] : kNamed)
        if (letter == name)
            return meaning;
    return std::nullopt;
}

// Text as QSettings' UTF-8 decoder gives it out, where only ASCII matters: a character above
// ASCII comes out as 0x80. The decoder keeps an unfinished sequence until the next text of the
// value, past escapes and commas; this one waits at least as long as Qt's, so a character above
// ASCII never comes out sooner than there.
class Utf8Stream {
public:
    void Add(char c, QByteArray& out) {
        const auto byte = static_cast<unsigned char>(c);
        if (m_pending > 0) {
            if ((byte & 0xc0) == 0x80) {
                if (--m_pending == 0)
                    out += '\x80';
                return;
            }
            m_pending = 0;
            out += '\x80';
        }
        if (byte < 0x80)
            out += c;
        else if (byte >= 0xc0)
            m_pending = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
        else
            out += '\x80';
    }

private:
    int m_pending = 0;
};

// The elements of a value as QSettings decodes them: blanks skipped at its start, after a comma
// and after a closing quote; quotes dropped; escapes decoded, an unknown one dropped; commas
// outside quotes between elements.
QList<QByteArray> ValueElements(QByteArrayView value) {
    QList<QByteArray> elements(1);
    Utf8Stream text;
    bool quoted = false;
    const qsizetype size = value.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < size) {
        const char c = value[i++];
        if (c == '"') {
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
        } else if (c == ',' && !quoted) {
            elements.append(QByteArray());
            skipBlanks();
        } else if (c != '\\') {
            text.Add(c, elements.last());
        } else if (i < size) {
            const char kind = value[i++];
            if (const std::optional<char> meaning = NamedEscape(kind)) {
                elements.last() += *meaning;
                continue;
            }
            const bool hex = kind == 'x' && i < size && DigitValue(value[i], 16) >= 0;
            const int base = hex ? 16 : DigitValue(kind, 8) >= 0 ? 8 : 0;
            if (base == 0)
                continue;
            // Both take every digit that follows, into 16 bits.
            unsigned code = hex ? 0 : static_cast<unsigned>(DigitValue(kind, 8));
            for (; i < size && DigitValue(value[i], base) >= 0; ++i)
                code = (code * static_cast<unsigned>(base) +
                        static_cast<unsigned>(DigitValue(value[i], base))) &
                       0xffffu;
            elements.last() += code < 0x80 ? static_cast<char>(code) : '\x80';
        }
    }
    return elements;
}

// Whether QSettings would rebuild a variant from this line's value: one of its elements
// begins with the marker. ("@@" is the escape of a text that begins with '@'.)
bool HoldsBinaryVariant(QByteArrayView text, const IniLine& line) {
    if (line.equals < 0 || text[line.start] == '[')
        return false;
    const QByteArrayView value = text.sliced(line.equals + 1, line.end - line.equals - 1);
    for (const QByteArray& element : ValueElements(value))
        if (element.startsWith("@Variant("))
            return true;
    return false;
}

} // namespace

std::optional<QByteArray> WithoutBinaryVariants(const QByteArray& text) {
    const qsizetype first = FirstIniByte(text);
    QByteArray kept = text.first(first);
    bool found = false;
    qsizetype at = first;
    qsizetype keptUpTo = first;
    while (at < text.size()) {
        const IniLine line = NextIniLine(text, at);
        if (!line.IsEmpty() && HoldsBinaryVariant(text, line)) {
            found = true;
            kept += QByteArrayView(text).sliced(keptUpTo, line.start - keptUpTo);
            keptUpTo = line.end;
        }
    }
    kept += QByteArrayView(text).sliced(keptUpTo);
    return found ? std::optional(kept) : std::nullopt;
}

} // namespace tesu
