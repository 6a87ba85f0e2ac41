#pragma once

// QSettings rebuilds a "@Variant(...)" value from binary data whose sizes it trusts, so a
// damaged one can make it ask for gigabytes. The program stores no such value and reads none.

#include <QByteArray>
#include <optional>

namespace tesu {

// The settings text without its lines that hold a binary variant, found as QSettings finds
// them: in its lines, which quotes and backslashes carry over line breaks, a value or an
// element of a list that begins with the marker once quotes are dropped and escapes decoded.
// Nothing when there are none.
std::optional<QByteArray> WithoutBinaryVariants(const QByteArray& text);

} // namespace tesu
