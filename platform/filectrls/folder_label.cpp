#include "platform/filectrls/folder_label.h"

#include <QFontMetrics>
#include <QStringList>

namespace platform {

QString shortenFolderLabel(const QString& folder, int maxWidth,
                           const std::function<int(const QString&)>& widthOf) {
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QStringLiteral("/");
    const auto fits = [&](const QString& text) { return widthOf(text) <= maxWidth; };

    const QString full = u'/' + parts.join(u'/');
    if (fits(full)) return full;
    for (qsizetype dropped = 1; dropped < parts.size(); ++dropped) {
        const QString text = QStringLiteral("/.../") + parts.mid(dropped).join(u'/');
        if (fits(text)) return text;
    }
    if (parts.size() > 1) {
        const QString rootless = QStringLiteral(".../") + parts.last();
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
