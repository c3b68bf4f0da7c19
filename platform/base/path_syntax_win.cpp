/*
 * Path rules for drive and network-share paths, worked out on the text alone. The root's length is
 * measured in one place, and both the root and the folders below it are cut at that point, so the
 * two always agree.
 */
#include "platform/base/path_syntax.h"

namespace platform {

namespace {

// The length of a path's root: "C:\" (3), "C:" (2), or "\\server\share\".
qsizetype rootLength(const QString& path) {
    // For "\\srv\pub\x" the separators are found at 5 and 9, so the root is the first 10
    // characters. A path that ends before the second one is all root.
    if (path.startsWith(QStringLiteral("\\\\"))) {
        const qsizetype server = path.indexOf(u'\\', 2);
        if (server < 0) return path.size();
        const qsizetype share = path.indexOf(u'\\', server + 1);
        return share < 0 ? path.size() : share + 1;
    }
    if (path.size() >= 2 && path[1] == u':')
        return path.size() >= 3 && (path[2] == u'\\' || path[2] == u'/') ? 3 : 2;
    return 0;
}

} // namespace

QChar pathSeparator() {
    return u'\\';
}

QString pathDelimiters() {
    return QStringLiteral("\\/:");
}

QString pathRoot(const QString& path) {
    QString root = path.left(rootLength(path));
    // Completes a root given without its separator: "C:" becomes "C:\".
    if (!root.endsWith(u'\\')) root += u'\\';
    return root;
}

QStringList foldersBelowRoot(const QString& path) {
    return path.mid(rootLength(path)).split(u'\\', Qt::SkipEmptyParts);
}

bool isAtOrBelow(const QString& path, const QString& folder) {
    QString top = folder;
    // With the end separator dropped, "C:\" matches both "C:" and "C:\x", while "C:\database"
    // stays outside "C:\data".
    if (top.endsWith(u'\\')) top.chop(1);
    if (path.compare(top, Qt::CaseInsensitive) == 0) return true;
    return path.startsWith(top + u'\\', Qt::CaseInsensitive);
}

QString joinPath(const QString& folder, const QString& name) {
    const QChar separator = pathSeparator();
    return folder.endsWith(separator) ? folder + name : folder + separator + name;
}

} // namespace platform
