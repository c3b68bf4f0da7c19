/*
 * Strict integer parsing, file name extraction and timer interval conversion. The parsers report
 * bad input as an empty optional, and StrToInt alone turns that into an exception, quoting the
 * text as it was given.
 */
#include "platform/base/sysutils.h"

#include "platform/base/errors.h"
#include "platform/base/path_syntax.h"

#include <QString>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

std::optional<int> parseHex(const QString& text, qsizetype i) {
    if (i == text.size()) return std::nullopt; // a prefix without digits
    quint32 value = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0) return std::nullopt;
        // Leading zeros do not count towards the eight digits that fit in 32 bits, so
        // "$00000000FF" is 255. The ninth significant digit is refused before the shift could push
        // bits out.
        if (significant > 0 || d != 0) ++significant;
        if (significant > 8) return std::nullopt;
        value = value << 4 | quint32(d);
    }
    return int(value); // two's complement: 80000000 to FFFFFFFF are negative
}

std::optional<int> parseDecimal(const QString& text, qsizetype i) {
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Reached with nothing left for empty text, for spaces alone and for a lone sign.
    if (i == text.size()) return std::nullopt;
    // Accumulate the magnitude; the limit allows -2147483648 but not +2147483648.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Checked at each digit, so the magnitude never gets near the 64-bit limit, however long
        // the text is.
        if (magnitude > limit) return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

std::optional<int> parse(const QString& text) {
    qsizetype i = 0;
    // Only leading spaces are skipped; a tab or a trailing space makes the text invalid.
    while (i < text.size() && text[i] == u' ')
        ++i;
    // The prefix must come first: "$1F" and "x1F" give 31, but "-$1F" falls through to the decimal
    // parser, which refuses the '$'.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X'))
        return parseHex(text, i + 1);
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        return parseHex(text, i + 2);
    return parseDecimal(text, i);
}

} // namespace

int StrToInt(const QString& text) {
    if (const std::optional<int> value = parse(text)) return *value;
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

QString ExtractFileName(const QString& path) {
    // Starting at -1 makes a path without a delimiter come back whole, while one ending in a
    // delimiter gives an empty name.
    qsizetype last = -1;
    for (const QChar delimiter : pathDelimiters())
        last = std::max(last, path.lastIndexOf(delimiter));
    return path.mid(last + 1);
}

quint32 tenthsToIntervalMs(int tenths) {
    // Unsigned arithmetic wraps where signed would be undefined: 5 gives 500, and -1 gives
    // 4294967196.
    return quint32(tenths) * 100u;
}

} // namespace platform
