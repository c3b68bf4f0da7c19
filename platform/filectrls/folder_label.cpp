#include "platform/filectrls/folder_label.h"

#include "platform/base/path_syntax.h"

#include <QFontMetrics>
#include <QStringList>

namespace platform {

QString shortenFolderLabel(const QString& folder, int maxWidth,
                           const std::function<int(const QString&)>& widthOf) {
    const QString root = pathRoot(folder);
    const QStringList parts = foldersBelowRoot(folder);
    if (parts.isEmpty()) return root;
    const QChar separator = pathSeparator();
    const QString elided = QStringLiteral("...") + separator;
    const auto fits = [&](const QString& text) { return widthOf(text) <= maxWidth; };

    const QString full = root + parts.join(separator);
    if (fits(full)) return full;
    // With three names, dropped takes the values 1 and 2: "/a/b/c" gives "/.../b/c", then
    // "/.../c". The last name is never dropped.
    for (qsizetype dropped = 1; dropped < parts.size(); ++dropped) {
        const QString text = root + elided + parts.mid(dropped).join(separator);
        if (fits(text)) return text;
    }
    // A single name has no leading folders to elide, so it goes straight to the bare name.
    if (parts.size() > 1) {
        const QString rootless = elided + parts.last();
        if (fits(rootless)) return rootless;
    }
    return parts.last();
}

QString shortenFolderLabel(const QString& folder, int maxWidth, const QFont& font) {
    const QFontMetrics metrics(font);
    return shortenFolderLabel(folder, maxWidth,
                              [&](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace platform
