/*
 * Path rules for a system with a single root and one separator, worked out on the text alone: no
 * call looks at the disk or resolves "..".
 */
#include "platform/base/path_syntax.h"

namespace platform {

QChar pathSeparator() {
    return u'/';
}

QString pathDelimiters() {
    return QStringLiteral("/");
}

QString pathRoot(const QString&) {
    return QStringLiteral("/");
}

QStringList foldersBelowRoot(const QString& path) {
    return path.split(u'/', Qt::SkipEmptyParts);
}

bool isAtOrBelow(const QString& path, const QString& folder) {
    // The root already ends in the separator; the general test would look for "//". That added
    // separator keeps "/ab" from counting as below "/a".
    if (folder == u"/") return path.startsWith(u'/');
    return path == folder || path.startsWith(folder + u'/');
}

QString joinPath(const QString& folder, const QString& name) {
    const QChar separator = pathSeparator();
    return folder.endsWith(separator) ? folder + name : folder + separator + name;
}

} // namespace platform
