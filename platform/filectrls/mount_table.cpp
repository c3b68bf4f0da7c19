#include "platform/filectrls/mount_table.h"

#include <array>

namespace platform {

namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

bool parseNumber(QByteArrayView digits, unsigned& value) {
    if (digits.isEmpty() || digits.size() > 9) return false;
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    return true;
}

// The kernel writes space, tab, newline and backslash in a field as \ooo.
void unescape(QByteArrayView raw, std::string& buffer) {
    buffer.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 3 < raw.size() && isOctal(raw[i + 1]) && isOctal(raw[i + 2]) &&
            isOctal(raw[i + 3])) {
            buffer.push_back(
                char((raw[i + 1] - '0') * 64 + (raw[i + 2] - '0') * 8 + (raw[i + 3] - '0')));
            i += 3;
        } else {
            buffer.push_back(raw[i]);
        }
    }
}

} // namespace

bool parseDeviceNumber(QByteArrayView text, unsigned& major, unsigned& minor) {
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0) return false;
    return parseNumber(text.first(colon), major) && parseNumber(text.sliced(colon + 1), minor);
}

QByteArray unescapedMountField(QByteArrayView raw) {
    std::string buffer;
    unescape(raw, buffer);
    return QByteArray(buffer.data(), qsizetype(buffer.size()));
}

// A field without a backslash is used where it lies.
QByteArrayView MountTableLines::field(QByteArrayView raw, std::string& buffer) {
    if (!raw.contains('\\')) return raw;
    unescape(raw, buffer);
    return QByteArrayView(buffer.data(), qsizetype(buffer.size()));
}

// A line: id parent major:minor root mount-point options [optional fields...]
// - fs-type source super-options
bool MountTableLines::next() {
    while (at_ < text_.size()) {
        qsizetype end = text_.indexOf('\n', at_);
        if (end < 0) end = text_.size();
        const QByteArrayView text = text_.sliced(at_, end - at_);
        at_ = end + 1;

        // The six fixed fields, then the optional ones up to "-", then three.
        std::array<QByteArrayView, 6> head;
        std::array<QByteArrayView, 3> tail;
        std::size_t heads = 0, tails = 0;
        bool separated = false;
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype stop = text.indexOf(' ', start);
            if (stop < 0) stop = text.size();
            const QByteArrayView word = text.sliced(start, stop - start);
            start = stop + 1;
            if (heads < head.size()) {
                head[heads++] = word;
            } else if (!separated) {
                separated = word == "-";
            } else if (tails < tail.size()) {
                tail[tails++] = word;
            } else {
                break;
            }
        }
        if (tails < tail.size()) continue;
        if (!parseDeviceNumber(head[2], line_.deviceMajor, line_.deviceMinor)) continue;
        line_.mountPath = field(head[4], mountPath_);
        if (!line_.mountPath.startsWith('/')) continue;
        line_.root = field(head[3], root_);
        line_.fileSystem = field(tail[0], fileSystem_);
        line_.source = field(tail[1], source_);
        options_.assign(head[5].data(), std::size_t(head[5].size()));
        options_ += ',';
        options_.append(tail[2].data(), std::size_t(tail[2].size()));
        line_.options = QByteArrayView(options_.data(), qsizetype(options_.size()));
        return true;
    }
    return false;
}

} // namespace platform
