#include "platform/profile/ini_edit.h"

#include "platform/profile/ini_lines.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace tesu {

namespace {

bool IsHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The escape QSettings writes by name for a control character, or null.
const char* NamedEscape(char16_t c) {
    constexpr std::pair<char16_t, const char*> kNamed[] = {
        {'\0', "\\0"}, {'\a', "\\a"}, {'\b', "\\b"}, {'\f', "\\f"},
        {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}, {'\v', "\\v"},
    };
    for (const auto& [code, escape] : kNamed) {
        if (code == c)
            return escape;
    }
    return nullptr;
}

// QSettings' escaping of a value's text: named and hex escapes for control characters, a hex
// escape for a digit that would join the one before, quotes around a text with a separator or
// an outer blank. A text that stands for bytes has every byte above ASCII as a hex escape, any
// other its characters in UTF-8.
QByteArray EscapedValue(const QString& text, bool bytes) {
    QByteArray result;
    bool quoted = false;
    bool escapeNextDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=')
            quoted = true;
        if (escapeNextDigit && IsHexDigit(c)) {
            result += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextDigit = false;
        if (const char* named = NamedEscape(c)) {
            result += named;
            escapeNextDigit = c == '\0';
        } else if (c == '"' || c == '\\') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c <= 0x1f || (c >= 0x7f && bytes)) {
            result += "\\x" + QByteArray::number(c, 16);
            escapeNextDigit = true;
        } else if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                   text.at(i + 1).isLowSurrogate()) {
            result += text.mid(i, 2).toUtf8();
            ++i;
        } else {
            result += QString(text.at(i)).toUtf8();
        }
    }
    if (quoted || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' ')))
        result = '"' + result + '"';
    return result;
}

// The value as QSettings writes it: bytes as "@ByteArray(...)", a text with a NUL as
// "@String(...)", and a text that begins with '@' with the '@' doubled.
std::optional<QByteArray> ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return EscapedValue(
            QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')', true);
    case QMetaType::Int:
    case QMetaType::QString: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            text = QStringLiteral("@String(") + text + u')';
        else if (text.startsWith(u'@'))
            text.prepend(u'@');
        return EscapedValue(text, false);
    }
    default:
        return std::nullopt;
    }
}

// The end of the physical line at, before its line break.
qsizetype LineBreakAt(QByteArrayView text, qsizetype at) {
    while (at < text.size() && text[at] != '\n' && text[at] != '\r')
        ++at;
    return at;
}

// Past the line break at, if there is one.
qsizetype PastLineBreak(QByteArrayView text, qsizetype at) {
    if (at < text.size() && text[at] == '\r')
        ++at;
    if (at < text.size() && text[at] == '\n')
        ++at;
    return at;
}

struct KeyLine {
    IniLine line;
    QString key; // section/entry
};

struct SectionBlock {
    QString name;
    qsizetype from = 0; // past the line break before its header, blank lines included
    qsizetype headerEnd = 0;
    std::vector<IniLine> lines; // its lines after the header
};

struct Layout {
    std::vector<KeyLine> keys;
    std::vector<SectionBlock> sections;
};

// The text's key lines with their keys, and its sections with where each ends, read as
// QSettings reads them: "[General]" is the top level, "[%General]" a section named General.
Layout LayoutOf(QByteArrayView text) {
    Layout layout;
    QString section;
    qsizetype at = FirstIniByte(text);
    while (at < text.size()) {
        const qsizetype before = at;
        const IniLine line = NextIniLine(text, at);
        if (line.IsEmpty())
            continue;
        if (text[line.start] == '[') {
            const qsizetype close = text.indexOf(']', line.start);
            const qsizetype nameEnd = close >= 0 && close < line.end ? close : line.end;
            QString name =
                UnescapedIniKey(text.sliced(line.start + 1, nameEnd - line.start - 1).trimmed())
                    .trimmed();
            if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                name.clear();
            else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                name.remove(0, 1);
            section = name;
            layout.sections.push_back({section, PastLineBreak(text, before), line.end, {}});
            continue;
        }
        if (!layout.sections.empty())
            layout.sections.back().lines.push_back(line);
        if (line.equals < 0)
            continue;
        const QString entry =
            UnescapedIniKey(text.sliced(line.start, line.equals - line.start).trimmed());
        layout.keys.push_back({line, section.isEmpty() ? entry : section + u'/' + entry});
    }
    return layout;
}

// One replacement of the bytes from..to.
struct Splice {
    qsizetype from;
    qsizetype to;
    QByteArray bytes;
};

// A section's name as QSettings writes it: "General" is the top level's, so a section of that
// name is written "%General".
QByteArray SectionHeaderName(const QString& section) {
    const QByteArray name = EscapedIniKey(section);
    return name.compare("general", Qt::CaseInsensitive) == 0 ? '%' + name : name;
}

// Where a line added to the section goes: after its last line that stays, else after its
// header.
qsizetype EndOfSection(QByteArrayView text, const SectionBlock& block,
                       const std::vector<qsizetype>& removed) {
    for (auto line = block.lines.rbegin(); line != block.lines.rend(); ++line)
        if (std::find(removed.begin(), removed.end(), line->start) == removed.end())
            return LineBreakAt(text, line->end);
    return LineBreakAt(text, block.headerEnd);
}

// What the changes make of the text: replacements of its bytes, and the lines of the keys it
// does not have yet.
struct Edits {
    std::vector<Splice> splices;
    std::vector<qsizetype> removed;                // the starts of the lines taken out
    QList<std::pair<QString, QByteArray>> newKeys; // section and line
};

// The edits of the changes; nothing for a key without a section or a value of another kind.
std::optional<Edits> EditsOf(const QByteArray& text, const Layout& layout,
                             const IniChanges& changes) {
    Edits edits;
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const qsizetype slash = change.key().indexOf(u'/');
        if (slash <= 0)
            return std::nullopt;
        std::optional<QByteArray> value;
        if (change.value()) {
            value = ValueText(*change.value());
            if (!value)
                return std::nullopt;
        }
        // QSettings takes the last line of a key: that one is rewritten, any before it go.
        std::vector<const IniLine*> found;
        for (const KeyLine& line : layout.keys)
            if (line.key == change.key())
                found.push_back(&line.line);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const IniLine& line = *found[i];
            if (value && i + 1 == found.size()) {
                edits.splices.push_back({line.equals + 1, line.end, *value});
                continue;
            }
            // A comment after the value stays, as a comment line of its own.
            const qsizetype to =
                LineBreakAt(text, line.end) == line.end ? PastLineBreak(text, line.end) : line.end;
            edits.splices.push_back({line.start, to, {}});
            edits.removed.push_back(line.start);
        }
        if (value && found.empty())
            edits.newKeys.append({change.key().left(slash),
                                  EscapedIniKey(change.key().mid(slash + 1)) + '=' + *value});
    }
    return edits;
}

// Puts the new keys at the end of the last block of a section the text has, as splices, or
// else in sections of their own, returned to go after the end of the text.
QByteArray PlaceNewKeys(const QByteArray& text, const Layout& layout, const QByteArray& lineBreak,
                        Edits& edits) {
    QMap<qsizetype, QByteArray> added;
    QStringList newSections;
    QMap<QString, QByteArray> newSectionLines;
    for (const auto& [section, line] : edits.newKeys) {
        const SectionBlock* block = nullptr;
        for (const SectionBlock& candidate : layout.sections)
            if (candidate.name == section)
                block = &candidate;
        if (block != nullptr) {
            added[EndOfSection(text, *block, edits.removed)] += lineBreak + line;
            continue;
        }
        if (!newSections.contains(section))
            newSections << section;
        newSectionLines[section] += line + lineBreak;
    }
    for (auto place = added.begin(); place != added.end(); ++place)
        edits.splices.push_back({place.key(), place.key(), place.value()});
    QByteArray tail;
    if (!newSections.isEmpty() && !text.isEmpty() && !text.endsWith('\n') && !text.endsWith('\r'))
        tail += lineBreak;
    for (const QString& section : newSections) {
        // A blank line between sections, as QSettings writes them.
        if (!text.isEmpty() || section != newSections.front())
            tail += lineBreak;
        tail += '[' + SectionHeaderName(section) + ']' + lineBreak + newSectionLines[section];
    }
    return tail;
}

// The text with the splices made and the tail after it; nothing when two splices touch the
// same bytes.
std::optional<QByteArray> Spliced(const QByteArray& text, std::vector<Splice> splices,
                                  const QByteArray& tail) {
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.from < b.from; });
    QByteArray result;
    result.reserve(text.size() + tail.size() + 256);
    qsizetype kept = 0;
    for (const Splice& splice : splices) {
        if (splice.from < kept)
            return std::nullopt;
        result += QByteArrayView(text).sliced(kept, splice.from - kept);
        result += splice.bytes;
        kept = splice.to;
    }
    result += QByteArrayView(text).sliced(kept);
    result += tail;
    return result;
}

} // namespace

std::optional<QByteArray> EditIniText(const QByteArray& text, const IniChanges& changes) {
    const Layout layout = LayoutOf(text);
    std::optional<Edits> edits = EditsOf(text, layout, changes);
    if (!edits)
        return std::nullopt;
    const QByteArray lineBreak = text.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray tail = PlaceNewKeys(text, layout, lineBreak, *edits);
    return Spliced(text, std::move(edits->splices), tail);
}

qsizetype BytesOfSections(const QByteArray& text, const QStringList& sections) {
    qsizetype bytes = 0;
    for (const SectionBlock& block : LayoutOf(text).sections) {
        if (!sections.contains(block.name))
            continue;
        const qsizetype lastEnd = block.lines.empty() ? block.headerEnd : block.lines.back().end;
        bytes += PastLineBreak(text, LineBreakAt(text, lastEnd)) - block.from;
    }
    return bytes;
}

} // namespace tesu
