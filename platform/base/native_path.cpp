/*
 * Converts file names between disk bytes and the QString held in memory without losing a byte.
 * Decoding checks sequences by UTF-8's rules and turns each byte that fails into one lone
 * surrogate; encoding and display find those units again with one shared test. The bytes 61 FF 62
 * become 'a', U+DCFF, 'b' and go back to the same three bytes.
 */
#include "platform/base/native_path.h"

#include <QUtf8StringView>

namespace platform {

namespace {

constexpr char16_t kCarriedByteBase = 0xDC00;

// A lone low surrogate in the carried range; the low half of a pair is a character.
bool isCarriedByte(const QString& path, qsizetype i) {
    const char16_t unit = path[i].unicode();
    // The look back matters: U+1F480 is stored as D83D DC80, and its second unit lies in the
    // carried range.
    return unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || !path[i - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF, cut short).
int validSequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // Without this bound ED B2 80 would decode to U+DC80 and be taken for a carried byte 80.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads of the later bytes, which would otherwise run past the end.
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (int k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

} // namespace

QString fromNativePath(const QByteArray& bytes) {
    if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    QString path;
    path.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = validSequenceLength(bytes, i);
        if (length == 0) {
            // Bytes below 80 count as valid sequences, so the unit made here is at least U+DC80.
            // Only one byte is consumed, and the next is tried as a fresh start: E2 82 41 gives
            // U+DCE2, U+DC82, 'A'.
            path.append(QChar(kCarriedByteBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            path.append(QString::fromUtf8(bytes.constData() + i, length));
            i += length;
        }
    }
    return path;
}

QByteArray toNativePath(const QString& path) {
    const auto carried = [&](qsizetype i) { return isCarriedByte(path, i); };
    qsizetype first = 0;
    while (first < path.size() && !carried(first))
        ++first;
    if (first == path.size()) return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    // Runs one step past the last unit to flush the text after the final carried byte. For 'a',
    // U+DCFF, 'b', step 1 writes "a" and FF, and step 3 writes "b".
    for (qsizetype i = first; i <= path.size(); ++i) {
        if (i < path.size() && !carried(i)) continue;
        bytes.append(QStringView(path).mid(start, i - start).toUtf8());
        if (i < path.size()) bytes.append(static_cast<char>(path[i].unicode() - kCarriedByteBase));
        start = i + 1;
    }
    return bytes;
}

QString displayPath(const QString& path) {
    QString shown = path;
    // Replaces unit for unit, so the length stays the same. The result no longer leads back to the
    // file, since U+FFFD encodes as EF BF BD.
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isCarriedByte(path, i)) shown[i] = QChar::ReplacementCharacter;
    return shown;
}

} // namespace platform
