#include "platform/filectrls/mount_table.h"

#include "platform/base/native_path.h"

#include <QList>

namespace platform {

namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in a field as \ooo.
QByteArray unescaped(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            bytes.append(
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return bytes;
}

} // namespace

bool parseDeviceNumber(const QByteArray& text, unsigned& major, unsigned& minor) {
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0) return false;
    bool okMajor = false, okMinor = false;
    major = text.left(colon).toUInt(&okMajor);
    minor = text.mid(colon + 1).toUInt(&okMinor);
    return okMajor && okMinor;
}

// A line: id parent major:minor root mount-point options [optional fields...]
// - fs-type source super-options
std::vector<MountEntry> parseMountInfo(const QByteArray& text) {
    std::vector<MountEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 10) continue;
        qsizetype separator = 6;
        while (separator < fields.size() && fields[separator] != "-")
            ++separator;
        if (separator + 2 >= fields.size()) continue;
        MountEntry entry;
        if (!parseDeviceNumber(fields[2], entry.deviceMajor, entry.deviceMinor)) continue;
        entry.mountPath = fromNativePath(unescaped(fields[4]));
        if (!entry.mountPath.startsWith(u'/')) continue;
        entry.fileSystem = QString::fromUtf8(unescaped(fields[separator + 1]));
        entry.source = fromNativePath(unescaped(fields[separator + 2]));
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace platform
